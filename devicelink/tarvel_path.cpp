#include "devicelink/tarvel_path.h"

namespace tarvel {

Path::Path(std::string_view text) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '/') {
            ++i;
        } else if (c == '[') {
            ++i;
            // "[%" is a caller-supplied index, which the getters never supply: nothing is added
            // and the '%' stands in for the closing bracket.
            if (i < n && text[i] == '%') {
                ++i;
                continue;
            }
            PathArgument arg;
            arg.kind = PathArgument::kIndex;
            uint64_t index = 0;
            for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
                index = index * 10 + static_cast<uint64_t>(text[i] - '0');
                if (index > UINT32_MAX) {
                    arg.index_overflow = true;
                    index = UINT32_MAX;  // keeps the sum from wrapping; the step is dead anyway
                }
            }
            arg.index = static_cast<uint32_t>(index);
            args_.push_back(arg);
            if (i < n) ++i;  // the closing ']', or whatever stands in its place
        } else if (c == '%') {
            ++i;  // a caller-supplied key: none is supplied
        } else {
            const size_t start = i;
            while (i < n && text[i] != '/' && text[i] != '[') ++i;
            PathArgument arg;
            arg.kind = PathArgument::kKey;
            arg.key = std::string(text.substr(start, i - start));
            args_.push_back(std::move(arg));
        }
    }
}

const Json::Value& Path::resolve(const Json::Value& root) const {
    const Json::Value* value = &root;
    for (const PathArgument& arg : args_) {
        if (arg.kind == PathArgument::kIndex) {
            if (!value->isArray() || arg.index_overflow || arg.index >= value->size())
                return Json::Value::nullSingleton();
            value = &(*value)[static_cast<Json::ArrayIndex>(arg.index)];
        } else if (arg.kind == PathArgument::kKey) {
            if (!value->isObject()) return Json::Value::nullSingleton();
            value = value->find(arg.key.data(), arg.key.data() + arg.key.size());
            if (!value) return Json::Value::nullSingleton();
        }
    }
    return *value;
}

}  // namespace tarvel
