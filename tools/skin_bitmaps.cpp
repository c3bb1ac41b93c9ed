// Draws the default skin's bitmaps as 24-bit BMP files: skin_bitmaps <output folder>.
// Every picture sits on the key colour (red 0, green 128, blue 128) that the program draws as
// transparent; one palette and one stroke weight keep the set consistent.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kKey{0, 128, 128};
constexpr Rgb kInk{32, 32, 128};      // outlines and glyphs
constexpr Rgb kAccent{70, 110, 200};  // pressed and filled parts
constexpr Rgb kLight{232, 236, 250};  // faces
constexpr Rgb kMid{190, 200, 230};    // bodies and tracks
constexpr Rgb kGreen{40, 150, 60};
constexpr Rgb kRed{200, 50, 50};
constexpr Rgb kGrey{150, 150, 150};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGold{230, 180, 60};

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h), kKey) {}
    int width() const { return w_; }
    Rgb at(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }
    int height() const { return h_; }
    void set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = c;
    }
    void fill(int x0, int y0, int x1, int y1, Rgb c) {  // exclusive right and bottom
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, Rgb c) {
        fill(x0, y0, x1, y0 + 1, c);
        fill(x0, y1 - 1, x1, y1, c);
        fill(x0, y0, x0 + 1, y1, c);
        fill(x1 - 1, y0, x1, y1, c);
    }
    void line(int x0, int y0, int x1, int y1, Rgb c) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            set(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    void disc(double cx, double cy, double r, Rgb c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) set(x, y, c);
    }
    void ring(double cx, double cy, double r, Rgb c) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy));
                if (d <= r && d > r - 1.2) set(x, y, c);
            }
    }
    // A filled triangle of `rows` rows, 2, 4, 6 ... pixels wide from the tip, centred in the box
    // (x0, y0, w, h) and pointing in direction 0 up, 1 down, 2 left, 3 right.
    void arrow(int x0, int y0, int w, int h, int rows, int dir, Rgb c) {
        const bool vertical = dir < 2;
        const int along0 = vertical ? y0 + (h - rows) / 2 : x0 + (w - rows) / 2;
        const int axis = vertical ? x0 + w / 2 : y0 + h / 2;  // first pixel past the centre line
        for (int i = 0; i < rows; ++i) {
            const int along = dir == 0 || dir == 2 ? along0 + i : along0 + rows - 1 - i;
            for (int j = -(i + 1); j < i + 1; ++j) {
                if (vertical)
                    set(axis + j, along, c);
                else
                    set(along, axis + j, c);
            }
        }
    }
    bool save(const std::string& path) const {
        const int rowBytes = (w_ * 3 + 3) & ~3;
        const uint32_t dataSize = static_cast<uint32_t>(rowBytes * h_);
        std::vector<uint8_t> out(54 + dataSize, 0);
        auto put16 = [&](size_t at, uint16_t v) {
            out[at] = v & 0xff;
            out[at + 1] = v >> 8;
        };
        auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = (v >> (8 * i)) & 0xff;
        };
        out[0] = 'B';
        out[1] = 'M';
        put32(2, 54 + dataSize);
        put32(10, 54);
        put32(14, 40);
        put32(18, static_cast<uint32_t>(w_));
        put32(22, static_cast<uint32_t>(h_));
        put16(26, 1);
        put16(28, 24);
        put32(34, dataSize);
        put32(38, 2835);
        put32(42, 2835);
        for (int y = 0; y < h_; ++y) {
            const size_t row = 54 + static_cast<size_t>((h_ - 1 - y) * rowBytes);
            for (int x = 0; x < w_; ++x) {
                const Rgb c = px_[static_cast<size_t>(y * w_ + x)];
                out[row + static_cast<size_t>(x * 3)] = c.b;
                out[row + static_cast<size_t>(x * 3) + 1] = c.g;
                out[row + static_cast<size_t>(x * 3) + 2] = c.r;
            }
        }
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
        return std::fclose(f) == 0 && ok;
    }

  private:
    int w_, h_;
    std::vector<Rgb> px_;
};

Canvas icon16(const std::function<void(Canvas&)>& draw) {
    Canvas c(16, 16);
    draw(c);
    return c;
}

void folder(Canvas& c, Rgb body) {
    c.fill(1, 4, 7, 6, body);
    c.fill(1, 5, 15, 14, body);
    c.frame(1, 5, 15, 14, kInk);
    c.line(1, 4, 6, 4, kInk);
}

void person(Canvas& c, Rgb body) {
    c.disc(8, 5, 3, body);
    c.ring(8, 5, 3, kInk);
    c.fill(3, 10, 13, 15, body);
    c.frame(3, 10, 13, 15, kInk);
}

void handset(Canvas& c, Rgb body) {
    c.fill(2, 3, 14, 6, body);
    c.frame(2, 3, 14, 6, kInk);
    c.fill(4, 6, 12, 14, body);
    c.frame(4, 6, 12, 14, kInk);
    for (int y = 8; y < 13; y += 2)
        for (int x = 6; x < 11; x += 2) c.set(x, y, kInk);
}

void check_box(Canvas& c, bool checked) {
    c.fill(2, 2, 14, 14, kWhite);
    c.frame(2, 2, 14, 14, kInk);
    if (checked) {
        c.line(4, 8, 6, 11, kGreen);
        c.line(4, 7, 6, 10, kGreen);
        c.line(6, 11, 11, 4, kGreen);
        c.line(6, 10, 11, 3, kGreen);
    }
}

void radio(Canvas& c, bool checked) {
    c.disc(8, 8, 6, kWhite);
    c.ring(8, 8, 6, kInk);
    if (checked) c.disc(8, 8, 3, kAccent);
}

// Arrow button of a scroll bar: 16 x 16, pressed form darker.
Canvas scroll_arrow(int dir, bool pressed) {
    Canvas c(16, 16);
    c.fill(0, 0, 16, 16, pressed ? kAccent : kLight);
    c.frame(0, 0, 16, 16, kInk);
    c.arrow(0, 0, 16, 16, 4, dir, pressed ? kWhite : kInk);
    return c;
}

// The thumb: 4-px start cap, stretchable body slice at 4..8, 8-px grip at 20..28, 4-px end cap
// at 44..48, along the bar; 16 px across.
Canvas slider(bool vertical) {
    const int L = 48;
    Canvas c(vertical ? 16 : L, vertical ? L : 16);
    auto span = [&](int a0, int a1, int b0, int b1, Rgb col) {
        if (vertical)
            c.fill(b0, a0, b1, a1, col);
        else
            c.fill(a0, b0, a1, b1, col);
    };
    span(0, L, 0, 16, kMid);  // opaque everywhere: the thumb is copied, not keyed
    span(0, L, 0, 1, kInk);   // frame, the same weight and place as the arrow buttons'
    span(0, L, 15, 16, kInk);
    span(0, 1, 0, 16, kInk);
    span(L - 1, L, 0, 16, kInk);
    span(1, L - 1, 1, 2, kLight);  // highlight down the near side and across the start cap
    span(1, 2, 1, 15, kLight);
    for (int a : {0, L - 1})  // rounded corners in the track's edge colour
        for (int b : {0, 15}) span(a, a + 1, b, b + 1, kMid);
    // grip at 20..28: three raised ridges, symmetric about its centre
    for (int a = 21; a < 27; a += 2) {
        span(a, a + 1, 4, 12, kInk);
        span(a + 1, a + 2, 4, 12, kLight);
    }
    return c;
}

Canvas track(bool vertical) {
    Canvas c(vertical ? 16 : 2, vertical ? 2 : 16);
    c.fill(0, 0, c.width(), c.height(), kLight);
    if (vertical) {
        c.fill(0, 0, 1, 2, kMid);
        c.fill(15, 0, 16, 2, kMid);
    } else {
        c.fill(0, 0, 2, 1, kMid);
        c.fill(0, 15, 2, 16, kMid);
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin_bitmaps <output folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    struct Item {
        const char* name;
        Canvas picture;
    };
    const Item items[] = {
        {"GroupIcon1.bmp", icon16([](Canvas& c) { c.arrow(0, 0, 16, 16, 4, 1, kInk); })},  // descending mark
        {"GroupIcon2.bmp", icon16([](Canvas& c) { folder(c, kGold); })},
        {"GroupIcon3.bmp", icon16([](Canvas& c) { c.arrow(0, 0, 16, 16, 4, 0, kInk); })},  // ascending mark
        {"UserIcon.bmp", icon16([](Canvas& c) { person(c, kMid); })},
        {"Edit.bmp", icon16([](Canvas& c) {
             for (int i = 0; i < 9; ++i) c.fill(3 + i, 11 - i, 5 + i, 13 - i, kGold);
             c.line(2, 14, 4, 12, kInk);
             c.line(3, 11, 12, 2, kInk);
             c.line(5, 13, 14, 4, kInk);
         })},
        {"WavFileIcon.bmp", icon16([](Canvas& c) {
             c.fill(3, 1, 13, 15, kWhite);
             c.frame(3, 1, 13, 15, kInk);
             const int h[] = {2, 4, 7, 5, 9, 6, 3, 2};  // a wave inside the page's frame
             for (int i = 0; i < 8; ++i) c.fill(4 + i, 8 - h[i] / 2, 5 + i, 8 + (h[i] + 1) / 2, kAccent);
         })},
        {"Phone.bmp", icon16([](Canvas& c) { handset(c, kMid); })},
        {"PhoneIn.bmp", icon16([](Canvas& c) {
             handset(c, kMid);
             c.arrow(10, 0, 6, 3, 3, 1, kGreen);
         })},
        {"PhoneOut.bmp", icon16([](Canvas& c) {
             handset(c, kMid);
             c.arrow(10, 0, 6, 3, 3, 0, kAccent);
         })},
        {"PhoneRing.bmp", icon16([](Canvas& c) {
             handset(c, kGold);
             c.fill(0, 2, 1, 7, kRed);  // ringing strokes either side of the cradle
             c.fill(15, 2, 16, 7, kRed);
         })},
        {"PhoneDisable.bmp", icon16([](Canvas& c) {
             handset(c, kGrey);
             c.line(1, 1, 14, 14, kRed);
             c.line(2, 1, 14, 13, kRed);
         })},
        {"UpArrow.bmp", icon16([](Canvas& c) { c.arrow(0, 0, 16, 16, 4, 0, kInk); })},
        {"DownArrow.bmp", icon16([](Canvas& c) { c.arrow(0, 0, 16, 16, 4, 1, kInk); })},
        {"CheckYes.bmp", icon16([](Canvas& c) { check_box(c, true); })},
        {"CheckNo.bmp", icon16([](Canvas& c) { check_box(c, false); })},
        {"RadioYes.bmp", icon16([](Canvas& c) { radio(c, true); })},
        {"RadioNo.bmp", icon16([](Canvas& c) { radio(c, false); })},
        {"ScrollUp1.bmp", scroll_arrow(0, false)},
        {"ScrollUp2.bmp", scroll_arrow(0, true)},
        {"ScrollDown1.bmp", scroll_arrow(1, false)},
        {"ScrollDown2.bmp", scroll_arrow(1, true)},
        {"ScrollBk.bmp", track(true)},
        {"ScrollSlider1.bmp", slider(true)},
        {"ToolAdd.bmp", icon16([](Canvas& c) {
             c.disc(8, 8, 7, kGreen);
             c.fill(7, 4, 9, 12, kWhite);
             c.fill(4, 7, 12, 9, kWhite);
         })},
        {"Fsk.bmp", icon16([](Canvas& c) {
             int px = 0, py = 8;
             for (int x = 1; x < 16; ++x) {
                 const int y = 8 + static_cast<int>(std::lround(4 * std::sin(x * 0.8)));
                 c.line(px, py, x, y, kAccent);
                 px = x;
                 py = y;
             }
         })},
        {"DTMF.bmp", icon16([](Canvas& c) {
             for (int y = 0; y < 4; ++y)
                 for (int x = 0; x < 3; ++x) c.fill(2 + x * 4, 1 + y * 4, 5 + x * 4, 4 + y * 4, kInk);
         })},
        {"HScrollUp1.bmp", scroll_arrow(2, false)},
        {"HScrollUp2.bmp", scroll_arrow(2, true)},
        {"HScrollDown1.bmp", scroll_arrow(3, false)},
        {"HScrollDown2.bmp", scroll_arrow(3, true)},
        {"HScrollBk.bmp", track(false)},
        {"HScrollSlider1.bmp", slider(false)},
    };
    for (const Item& item : items) {
        if (!item.picture.save(dir + item.name)) {
            std::fprintf(stderr, "skin_bitmaps: cannot write %s%s\n", dir.c_str(), item.name);
            return 1;
        }
    }
    return 0;
}
