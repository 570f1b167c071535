// Program start before the window: the language word of the state file
// decides the translator and the font, and the vocabulary lists and the
// window's texts come out in that language.

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "app/simpralvex.h"
#include "app/startup.h"
#include "app/tooltabledlg.h"
#include "app/vocabulary.h"
#include "guitest.h"

using namespace pralvex;
using namespace pralvex::test;

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void englishWithoutStateFile();
    void chineseFromStateFile();
    void chineseWithoutTranslationFile();

  private:
    void writeLanguage(std::int32_t language);

    std::unique_ptr<WorkDir> work;
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> qtTranslator;
    QFont startFont;
};

void TestStartup::initTestCase() {
    startFont = QApplication::font();
}

void TestStartup::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    work = std::make_unique<WorkDir>();
    translator = std::make_unique<QTranslator>();
    qtTranslator = std::make_unique<QTranslator>();
}

// Leaves the process as it was: no translator, the start font, English lists.
void TestStartup::cleanup() {
    QCoreApplication::removeTranslator(translator.get());
    QCoreApplication::removeTranslator(qtTranslator.get());
    translator.reset();
    qtTranslator.reset();
    QApplication::setFont(startFont);
    buildVocabulary();
    work.reset();
}

void TestStartup::writeLanguage(std::int32_t language) {
    Workspace ws;
    clearWorkspace(ws);
    ws.language = language;
    ws.unitInch = 0;
    QVERIFY(saveStateFile(ws, "."));
}

void TestStartup::englishWithoutStateFile() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(startLanguage(*app, *translator, *qtTranslator), 0);
    QVERIFY(translator->isEmpty());
    QCOMPARE(QApplication::font().family(), startFont.family());
    QCOMPARE(vocabulary().kindNames.size(), 26);
    QCOMPARE(kindName(2), QStringLiteral("Rect Pocket"));
    QCOMPARE(vocabulary().pageNames, (QStringList{"Geometry", "Manufacture"}));
    QCOMPARE(vocabulary().alignmentNames,
             (QStringList{"LowerRgt", "UpperLft", "UpperRgt", "Center"}));
    QCOMPARE(kindName(26), QString());
    QCOMPARE(kindName(-1), QString());
}

void TestStartup::chineseFromStateFile() {
    QVERIFY(QDir().mkpath("Language"));
    QVERIFY(QFile::copy(QStringLiteral(PRALVEX_TEST_QM), QString::fromLatin1(kTranslationFile)));
    writeLanguage(1);

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(startLanguage(*app, *translator, *qtTranslator), 1);
    QVERIFY(!translator->isEmpty());
    QCOMPARE(QApplication::font().family(), QStringLiteral("Microsoft JhengHei"));
    // Vocabulary lists are translated through the "QObject" context.
    QCOMPARE(kindName(2), QStringLiteral("矩形凹槽"));
    QCOMPARE(vocabulary().pageNames[0], QStringLiteral("幾何"));
    QCOMPARE(vocabulary().pageNames[1], QStringLiteral("Manufacture")); // not in the file

    SimPralvex w;
    QCOMPARE(w.findChild<QGroupBox*>("objBox")->title(), QStringLiteral("物件"));
    QCOMPARE(w.findChild<QPushButton*>("mtrlBtn")->text(), QStringLiteral("材料"));
    QCOMPARE(w.findChild<QPushButton*>("unitBtn")->text(), QStringLiteral("毫米"));
    QCOMPARE(w.toolDialog()->windowTitle(), QStringLiteral("刀具表"));
    QCOMPARE(w.findChild<QPushButton*>("toolBtn")->text(), QStringLiteral("ToolTable"));
}

void TestStartup::chineseWithoutTranslationFile() {
    writeLanguage(1);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(startLanguage(*app, *translator, *qtTranslator), 1);
    QVERIFY(translator->isEmpty());
    // The font changes even though no text does.
    QCOMPARE(QApplication::font().family(), QStringLiteral("Microsoft JhengHei"));
    QCOMPARE(kindName(2), QStringLiteral("Rect Pocket"));
    SimPralvex w;
    QCOMPARE(w.findChild<QGroupBox*>("objBox")->title(), QStringLiteral("Objects"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
