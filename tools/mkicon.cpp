// Draws the program's icon, a clipboard with a written sheet on it, and writes it as an
// icon file with a 32 x 32 and a 16 x 16 image (32-bit colour with alpha). It runs on the
// build machine, so the icon is made from these few shapes, not kept as opaque bytes.
//   mkicon OUTPUT.ico
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Image {
  public:
    explicit Image(int size) : size_(size), pixels_(static_cast<size_t>(size * size)) {}
    int Size() const { return size_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y * size_ + x)]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y * size_ + x)]; }

    // A filled rectangle from (x0, y0) to (x1, y1) inclusive, with a border of another
    // colour and the four corner pixels left out when rounded.
    void Box(int x0, int y0, int x1, int y1, Rgba fill, Rgba border, bool rounded) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const bool corner = (x == x0 || x == x1) && (y == y0 || y == y1);
                if (rounded && corner) continue;
                const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
                At(x, y) = edge ? border : fill;
            }
    }
    void Fill(int x0, int y0, int x1, int y1, Rgba colour) { Box(x0, y0, x1, y1, colour, colour, false); }

  private:
    int size_;
    std::vector<Rgba> pixels_;
};

constexpr Rgba Board{0x9a, 0x62, 0x2e, 0xff}, BoardEdge{0x5e, 0x3a, 0x18, 0xff};
constexpr Rgba Paper{0xff, 0xff, 0xff, 0xff}, PaperEdge{0xb8, 0xb8, 0xb8, 0xff};
constexpr Rgba Clip{0xb4, 0xb8, 0xc0, 0xff}, ClipEdge{0x50, 0x54, 0x5c, 0xff};
constexpr Rgba Ink{0x23, 0x62, 0xc8, 0xff};

Image Draw32() {
    Image image(32);
    image.Box(4, 3, 27, 30, Board, BoardEdge, true);
    image.Box(7, 7, 24, 27, Paper, PaperEdge, false);
    image.Box(11, 1, 20, 6, Clip, ClipEdge, true);
    image.Fill(14, 2, 17, 3, ClipEdge); // the clip's hole
    const std::array<int, 4> ends = {21, 18, 21, 16};
    for (size_t i = 0; i < ends.size(); ++i) {
        const int y = 11 + static_cast<int>(i) * 4;
        image.Fill(10, y, ends[i], y + 1, Ink);
    }
    return image;
}

// The small image is drawn on its own grid, so that its lines stay crisp.
Image Draw16() {
    Image image(16);
    image.Box(2, 1, 13, 15, Board, BoardEdge, true);
    image.Box(4, 4, 11, 13, Paper, PaperEdge, false);
    image.Box(5, 0, 10, 3, Clip, ClipEdge, true);
    image.Fill(7, 1, 8, 1, ClipEdge);
    const std::array<int, 3> ends = {10, 9, 10};
    for (size_t i = 0; i < ends.size(); ++i) {
        const int y = 6 + static_cast<int>(i) * 2;
        image.Fill(5, y, ends[i], y, Ink);
    }
    return image;
}

void Put16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// One image as an icon file holds it: a bitmap header of twice the height (colour and
// mask), the colour rows bottom up, then the 1-bit mask rows, each padded to 4 bytes.
std::string IconImage(const Image& image) {
    const int n = image.Size();
    const int maskRow = ((n + 31) / 32) * 4;
    std::string out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(n));
    Put32(out, static_cast<std::uint32_t>(2 * n));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(n * n * 4 + maskRow * n));
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            const Rgba& p = image.At(x, y);
            out.push_back(static_cast<char>(p.b));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.r));
            out.push_back(static_cast<char>(p.a));
        }
    for (int y = n - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(maskRow), '\0');
        for (int x = 0; x < n; ++x)
            if (image.At(x, y).a < 128) row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        out += row;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkicon OUTPUT.ico\n");
        return 2;
    }
    const std::vector<std::string> images = {IconImage(Draw32()), IconImage(Draw16())};
    const std::array<int, 2> sizes = {32, 16};
    std::string file;
    Put16(file, 0);
    Put16(file, 1); // an icon
    Put16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        file.push_back(static_cast<char>(sizes[i]));
        file.push_back(static_cast<char>(sizes[i]));
        file.push_back(0); // no palette
        file.push_back(0);
        Put16(file, 1);  // planes
        Put16(file, 32); // bits per pixel
        Put32(file, static_cast<std::uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images) file += image;
    FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
