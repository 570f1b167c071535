// Draws the pictures the program embeds: the window icon, one picture per
// kind for the object list and one sketch per kind and page. They are plain
// placeholders (kind letter, name and page) drawn at build time, so the
// repository holds no binary images and every resource path exists.
//
// Usage: gen_pictures <output dir>
// Writes <dir>/ico/ORMAV_logo.ico, <dir>/img/PRALVEX/I01.png .. I25.png,
// <dir>/img/PRALVEX/P00_0.png .. P25_1.png. Output is the same on every run.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

#include "model/kinds.h"

namespace {

const QColor kInk(0, 0, 127);
const QColor kPaper(255, 255, 255);
const QColor kAccent(255, 170, 0);

QString kindName(int kind) {
    return QString::fromStdString(pralvex::vocab::kindNames[static_cast<std::size_t>(kind)]);
}

bool save(const QImage& img, const QString& file, const char* format) {
    if (!img.save(file, format)) {
        std::fprintf(stderr, "gen_pictures: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

QImage kindPicture(int kind) {
    QImage img(110, 110, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kInk, 2));
    p.drawRect(1, 1, 107, 107);
    QFont big("DejaVu Sans", 40, QFont::Bold);
    p.setFont(big);
    p.drawText(QRect(0, 4, 110, 64), Qt::AlignCenter, QString(QChar(pralvex::kindLetter(kind))));
    QFont small("DejaVu Sans", 8);
    p.setFont(small);
    p.setPen(kInk);
    p.drawText(QRect(4, 66, 102, 40), Qt::AlignCenter | Qt::TextWordWrap, kindName(kind));
    return img;
}

QImage sketch(int kind, int part) {
    QImage img(480, 440, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setPen(QPen(kInk, 3));
    p.drawRect(2, 2, 475, 435);
    p.setPen(QPen(kAccent, 2, Qt::DashLine));
    p.drawLine(40, 220, 440, 220);
    p.drawLine(240, 60, 240, 400);
    p.setPen(kInk);
    p.setFont(QFont("DejaVu Sans", 22, QFont::Bold));
    const QString title = kind == 0 ? QStringLiteral("Material") : kindName(kind);
    p.drawText(QRect(10, 120, 460, 50), Qt::AlignCenter, title);
    p.setFont(QFont("DejaVu Sans", 16));
    const QString page = part == 0 ? QStringLiteral("Geometry") : QStringLiteral("Manufacture");
    p.drawText(QRect(10, 260, 460, 40), Qt::AlignCenter,
               QStringLiteral("P%1_%2  %3").arg(kind, 2, 10, QChar('0')).arg(part).arg(page));
    return img;
}

QImage logo(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(kAccent);
    p.setFont(QFont("DejaVu Sans", size / 2, QFont::Bold));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("P"));
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text needs a GUI application; the offscreen platform is enough.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_pictures <output dir>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("ico") || !out.mkpath("img/PRALVEX")) {
        std::fprintf(stderr, "gen_pictures: cannot create folders in %s\n", argv[1]);
        return 1;
    }
    bool ok = save(logo(32), out.filePath("ico/ORMAV_logo.ico"), "ICO");
    for (int kind = 1; kind <= 25; ++kind)
        ok = save(kindPicture(kind), out.filePath(QString::asprintf("img/PRALVEX/I%02d.png", kind)), "PNG") && ok;
    for (int kind = 0; kind <= 25; ++kind)
        for (int part = 0; part <= 1; ++part)
            ok = save(sketch(kind, part),
                      out.filePath(QString::asprintf("img/PRALVEX/P%02d_%d.png", kind, part)), "PNG") && ok;
    return ok ? 0 : 1;
}
