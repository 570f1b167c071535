// Draws the pictures the program embeds: the window icon, one picture per
// kind for the object list and one sketch per kind and page (the drawings
// themselves are in sketches.cpp), at build time, so the repository holds no
// binary images and every resource path exists.
//
// Usage: gen_pictures <output dir>
// Writes <dir>/ico/ORMAV_logo.ico, <dir>/img/PRALVEX/I01.png .. I25.png,
// <dir>/img/PRALVEX/P00_0.png .. P25_1.png.
//
// Usage: gen_pictures --icons <output dir> <name> <size>...
// Writes the window icon for the desktop's icon theme, one PNG a size:
// <dir>/<size>x<size>/apps/<name>.png (the layout of an icon theme folder).
//
// Output is the same on every run.

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "resources/sketches.h"

namespace {

bool save(const QImage& img, const QString& file, const char* format) {
    if (!img.save(file, format)) {
        std::fprintf(stderr, "gen_pictures: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

int writeIcons(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: gen_pictures --icons <output dir> <name> <size>...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    bool ok = true;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "gen_pictures: no icon size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QString::asprintf("%dx%d/apps", size, size);
        if (!out.mkpath(folder)) {
            std::fprintf(stderr, "gen_pictures: cannot create %s in %s\n", qPrintable(folder),
                         argv[2]);
            return 1;
        }
        ok = save(pralvex::sketch::drawLogo(size), out.filePath(folder + "/" + name + ".png"),
                  "PNG") &&
             ok;
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing text needs a GUI application; the offscreen platform is enough.
    QGuiApplication app(argc, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--icons") return writeIcons(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_pictures <output dir>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("ico") || !out.mkpath("img/PRALVEX")) {
        std::fprintf(stderr, "gen_pictures: cannot create folders in %s\n", argv[1]);
        return 1;
    }
    bool ok = save(pralvex::sketch::drawLogo(32), out.filePath("ico/ORMAV_logo.ico"), "ICO");
    for (int kind = 1; kind <= 25; ++kind)
        ok = save(pralvex::sketch::drawKindPicture(kind),
                  out.filePath(QString::asprintf("img/PRALVEX/I%02d.png", kind)), "PNG") &&
             ok;
    for (int kind = 0; kind <= 25; ++kind)
        for (int part = 0; part <= 1; ++part)
            ok = save(pralvex::sketch::drawSketch(kind, part),
                      out.filePath(QString::asprintf("img/PRALVEX/P%02d_%d.png", kind, part)),
                      "PNG") &&
                 ok;
    return ok ? 0 : 1;
}
