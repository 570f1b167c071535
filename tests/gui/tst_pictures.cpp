// The embedded pictures: every name the program loads exists with its size,
// the embedded sketches are what the drawing code draws, and every sketch
// carries exactly the dimension letters of its page's labels, each letter
// readable (inside the picture, on no other letter).

#include <QtTest>

#include <algorithm>
#include <string>

#include "model/kinds.h"
#include "pages/paratables.h"

// The drawing code itself, built into this test so the test can read the
// letters a sketch places (the build-time generator links the same files).
#include "resources/sketches.cpp"
#include "resources/sketchkit.cpp"

using namespace pralvex;

namespace {

QString sketchName(int kind, int page) {
    return QString::asprintf(":/img/PRALVEX/P%02d_%d.png", kind, page);
}

// Letters between tildes of the page's labels ("~D~ Depth" gives D), sorted.
std::string labelLetters(int kind, int page) {
    std::string out;
    const PageTable t = pageTable(static_cast<InsKind>(kind), page);
    for (int i = 0; i < t.count; ++i) {
        const std::string label = t.rows[i].label;
        if (label.size() >= 3 && label[0] == '~' && label[2] == '~') out += label[1];
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string markLetters(const std::vector<sketch::Mark>& marks) {
    std::string out;
    for (const auto& m : marks)
        out += m.letter;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

  private slots:
    void resourcesExistWithTheirSizes() {
        const QImage icon(":/ico/ORMAV_logo.ico");
        QVERIFY2(!icon.isNull(), "window icon");
        QCOMPARE(icon.width(), icon.height());
        QVERIFY(icon.width() >= 16);
        for (int kind = 1; kind <= 25; ++kind) {
            const QString name = QString::asprintf(":/img/PRALVEX/I%02d.png", kind);
            const QImage img(name);
            QVERIFY2(!img.isNull(), qPrintable(name));
            QCOMPARE(img.size(), QSize(110, 110));
        }
        for (int kind = 0; kind <= 25; ++kind)
            for (int page = 0; page <= 1; ++page) {
                const QImage img(sketchName(kind, page));
                QVERIFY2(!img.isNull(), qPrintable(sketchName(kind, page)));
                QCOMPARE(img.size(), QSize(480, 440));
            }
    }

    // The build embeds what the code draws today, and drawing twice gives the
    // same pixels (the generator's output must not change from run to run).
    void embeddedSketchesMatchTheDrawing() {
        for (int kind = 0; kind <= 25; ++kind)
            for (int page = 0; page <= 1; ++page) {
                const QImage drawn = sketch::drawSketch(kind, page);
                QCOMPARE(drawn, sketch::drawSketch(kind, page));
                const QImage embedded =
                    QImage(sketchName(kind, page)).convertToFormat(drawn.format());
                QVERIFY2(embedded == drawn, qPrintable(sketchName(kind, page)));
            }
    }

    void everyLabelLetterOnceAndNoOther_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        for (int kind = 1; kind <= 25; ++kind)
            for (int page = 0; page <= 1; ++page)
                QTest::addRow("P%02d_%d", kind, page) << kind << page;
    }

    // A label letter that labels two rows (Arc Drilling's D for Depth and
    // DeltaAng) appears twice, once at each quantity.
    void everyLabelLetterOnceAndNoOther() {
        QFETCH(int, kind);
        QFETCH(int, page);
        std::vector<sketch::Mark> marks;
        sketch::drawSketch(kind, page, &marks);
        const std::string expected = labelLetters(kind, page);
        QVERIFY(!expected.empty());
        QCOMPARE(QString::fromStdString(markLetters(marks)), QString::fromStdString(expected));
    }

    void lettersInsideAndApart() {
        const QRectF sheet(3, 3, 474, 434);
        for (int kind = 0; kind <= 25; ++kind)
            for (int page = 0; page <= 1; ++page) {
                std::vector<sketch::Mark> marks;
                sketch::drawSketch(kind, page, &marks);
                const QString where = sketchName(kind, page);
                for (std::size_t i = 0; i < marks.size(); ++i) {
                    QVERIFY2(sheet.contains(marks[i].box),
                             qPrintable(where + " letter " + QChar(marks[i].letter) + " clipped"));
                    for (std::size_t j = i + 1; j < marks.size(); ++j)
                        QVERIFY2(!marks[i].box.intersects(marks[j].box),
                                 qPrintable(where + " letters " + QChar(marks[i].letter) + " and " +
                                            QChar(marks[j].letter) + " overlap"));
                }
            }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
