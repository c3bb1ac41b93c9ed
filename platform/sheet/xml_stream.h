#pragma once
// The XML side of the .xlsx reader's large parts: each parsed as it unpacks (expat), without
// ever holding the part whole. Used by the reader only.

#include <expat.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/sheet/sheet.h"

namespace plat::sheet {

// Elements nested inside one another that a part may have.
constexpr int kMaxStreamDepth = 256;

// An element's or attribute's name without its namespace prefix.
const char* local_name(const char* name);
// The value of the attribute of that local name, null when there is none.
const char* attribute(const char** attributes, const char* local);

// A part parsed as it unpacks. Its handlers never throw through the parser: a refusal is kept
// and the parser stopped, and feed() throws it.
class StreamedPart {
  public:
    explicit StreamedPart(std::string part) : m_part(std::move(part)), m_parser(XML_ParserCreate(nullptr)) {
        if (!m_parser) throw Error("out of memory for part \"" + m_part + "\"");
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &StreamedPart::OnStart, &StreamedPart::OnEnd);
        XML_SetCharacterDataHandler(m_parser, &StreamedPart::OnText);
        // A workbook's parts declare no document type: refusing one leaves no entity to expand.
        XML_SetStartDoctypeDeclHandler(m_parser, &StreamedPart::OnDoctype);
    }
    virtual ~StreamedPart() { XML_ParserFree(m_parser); }
    StreamedPart(const StreamedPart&) = delete;
    StreamedPart& operator=(const StreamedPart&) = delete;

    void feed(const char* data, size_t size, bool last) {
        if (XML_Parse(m_parser, data, static_cast<int>(size), last) != XML_STATUS_OK) {
            if (m_refusal) throw *m_refusal;
            throw Error("part \"" + m_part +
                        "\" is not valid XML: " + XML_ErrorString(XML_GetErrorCode(m_parser)) + " at line " +
                        std::to_string(XML_GetCurrentLineNumber(m_parser)));
        }
    }

  protected:
    virtual void Start(const char* local, const char** attributes) = 0;
    virtual void End(const char* local) = 0;
    virtual void Text(const char* text, size_t size) = 0;
    void Refuse(Error error) {
        if (!m_refusal) m_refusal = std::move(error);
        XML_StopParser(m_parser, XML_FALSE);
    }

  private:
    static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* p = static_cast<StreamedPart*>(self);
        if (++p->m_depth > kMaxStreamDepth)
            return p->Refuse(Error("part \"" + p->m_part + "\" is nested deeper than allowed"));
        p->Guarded([&] { p->Start(local_name(name), attributes); });
    }
    static void OnEnd(void* self, const XML_Char* name) {
        auto* p = static_cast<StreamedPart*>(self);
        --p->m_depth;
        p->Guarded([&] { p->End(local_name(name)); });
    }
    static void OnText(void* self, const XML_Char* text, int size) {
        auto* p = static_cast<StreamedPart*>(self);
        p->Guarded([&] { p->Text(text, static_cast<size_t>(size)); });
    }
    static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* p = static_cast<StreamedPart*>(self);
        p->Refuse(Error("part \"" + p->m_part + "\" declares a document type"));
    }
    template <class F>
    void Guarded(F&& f) {
        if (m_refusal) return;
        try {
            f();
        } catch (const Error& e) {
            Refuse(e);
        } catch (const std::exception& e) {
            Refuse(Error(std::string("part \"") + m_part + "\": " + e.what(), Error::Fault::TooLarge));
        }
    }

    std::string m_part;
    XML_Parser m_parser;
    int m_depth = 0;
    std::optional<Error> m_refusal;
};

}  // namespace plat::sheet
