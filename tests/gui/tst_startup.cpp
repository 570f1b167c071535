// Program start before the window: the language word of the state file
// decides the translator and the font, and the vocabulary lists and the
// window's texts come out in that language.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "app/filefolders.h"
#include "app/filereport.h"
#include "app/simpralvex.h"
#include "app/startup.h"
#include "app/stationdirs.h"
#include "app/tooltabledlg.h"
#include "app/vocabulary.h"
#include "guitest.h"

using namespace pralvex;
using namespace pralvex::test;

// init() gives each test a fresh work folder and two empty translators. cleanup() re-enters the
// build tree's station, removes the translators, restores the font saved in initTestCase() and
// rebuilds the vocabulary, because all of these are process-wide.
class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void englishWithoutStateFile();
    void chineseFromStateFile();
    void chineseWithoutTranslationFile();
    void installedStationFirstStart();
    void stationFolderThatCannotBeMade();

  private:
    void writeLanguage(std::int32_t language);

    std::unique_ptr<WorkDir> work;
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<QTranslator> qtTranslator;
    QFont startFont;
};

void TestStartup::initTestCase() {
    // Saved once, before any test can change the application font.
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
    std::error_code ec;
    QVERIFY(enterStation(StationDirs{}, ec)); // the build tree's station again
    QCoreApplication::removeTranslator(translator.get());
    QCoreApplication::removeTranslator(qtTranslator.get());
    translator.reset();
    qtTranslator.reset();
    QApplication::setFont(startFont);
    // Rebuilt after the translators are removed, so the lists are English again for the next test.
    buildVocabulary();
    work.reset();
}

// Writes a fresh state file in the current folder with only the language word and millimetre units
// set. The unit setting is why the Chinese unit button reads 毫米.
void TestStartup::writeLanguage(std::int32_t language) {
    Workspace ws;
    clearWorkspace(ws);
    ws.language = language;
    ws.unitInch = 0;
    QVERIFY(saveStateFile(ws, "."));
}

void TestStartup::englishWithoutStateFile() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a state file startLanguage answers 0, loads nothing and leaves the font alone. Kind
    // numbers outside 0 to 25 give an empty name.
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
    // The test translation is copied to where translationFile() points, in the Language folder of
    // the current station.
    QVERIFY(QFile::copy(QStringLiteral(PRALVEX_TEST_QM), translationFile()));
    writeLanguage(1);

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(startLanguage(*app, *translator, *qtTranslator), 1);
    QVERIFY(!translator->isEmpty());
    // Language 1 switches the application font as well as loading the translation.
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
    // Only texts that the file translates change; others, such as this button, stay in English.
    QCOMPARE(w.findChild<QPushButton*>("toolBtn")->text(), QStringLiteral("ToolTable"));
}

void TestStartup::chineseWithoutTranslationFile() {
    writeLanguage(1);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(startLanguage(*app, *translator, *qtTranslator), 1);
    // startLanguage still answers 1 from the state file, although the translator stays empty.
    QVERIFY(translator->isEmpty());
    // The font changes even though no text does.
    QCOMPARE(QApplication::font().family(), QStringLiteral("Microsoft JhengHei"));
    QCOMPARE(kindName(2), QStringLiteral("Rect Pocket"));
    SimPralvex w;
    QCOMPARE(w.findChild<QGroupBox*>("objBox")->title(), QStringLiteral("Objects"));
}

// An installed program started from some folder: the first start makes the
// station's folder in the data home and works there, the translation comes
// from the installed data folder, and the file dialogs first open where the
// program was started.
void TestStartup::installedStationFirstStart() {
    const QString started = QDir::currentPath();
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("usr/bin"));
    QVERIFY(QDir(prefix.path()).mkpath("usr/share/pralvex/Language"));
    QVERIFY(QFile::copy(QStringLiteral(PRALVEX_TEST_QM),
                        prefix.filePath("usr/share/pralvex/Language/SIM_PRALVEX.qm")));
    // A program under <prefix>/usr/bin and a data home of <prefix>/data make an installed station
    // whose state folder is data/pralvex.
    const StationDirs dirs = chooseStationDirs(prefix.filePath("usr/bin/pralvex").toStdString(),
                                               prefix.filePath("data").toStdString(), "");
    QVERIFY(dirs.installed);

    std::error_code ec;
    // enterStation makes the state folder, moves the current folder into it and writes Pralvex.ini
    // there. The file dialogs still remember the folder the program started from.
    QVERIFY2(enterStation(dirs, ec), ec.message().c_str());
    const QString stateDir = prefix.filePath("data/pralvex");
    QCOMPARE(QDir::currentPath(), stateDir);
    QCOMPARE(stationDirs().stateDir, dirs.stateDir);
    QCOMPARE(translationFile(), prefix.filePath("usr/share/pralvex/Language/SIM_PRALVEX.qm"));
    QCOMPARE(dialogFolder(FileFolder::Projects), started);
    // Remembering a file keeps its folder, so the Programs dialog then opens in usr.
    rememberFolder(FileFolder::Programs, prefix.filePath("usr/PART.CNC"));
    QCOMPARE(dialogFolder(FileFolder::Programs), prefix.filePath("usr"));
    QVERIFY(QFileInfo::exists(stateDir + "/Pralvex.ini"));

    // The language word is read from the station's state file.
    writeLanguage(1);
    // writeLanguage saved to ".", which is now the state folder, so insFile.bin appears there.
    QVERIFY(QFileInfo::exists(stateDir + "/insFile.bin"));
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(startLanguage(*app, *translator, *qtTranslator), 1);
    QVERIFY(!translator->isEmpty());
    QCOMPARE(kindName(2), QStringLiteral("矩形凹槽"));

    // The window's first start writes the FTP defaults beside the state.
    {
        // The window is destroyed at the end of this block, before PralvexFtp.ini is checked.
        SimPralvex w;
        QCOMPARE(w.findChild<QGroupBox*>("objBox")->title(), QStringLiteral("物件"));
    }
    QVERIFY(QFileInfo::exists(stateDir + "/PralvexFtp.ini"));
    // None of the station's files may land in the folder the program was started from.
    for (const char* name : {"insFile.bin", "Pralvex.ini", "PralvexFtp.ini"})
        QVERIFY2(!QFileInfo::exists(started + "/" + name), name);
}

void TestStartup::stationFolderThatCannotBeMade() {
    const QString started = QDir::currentPath();
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath("usr/bin"));
    QVERIFY(QDir(prefix.path()).mkpath("usr/share/pralvex"));
    // A plain file named pralvex sits where the station folder must be made, so creating that
    // folder fails.
    QFile inTheWay(prefix.filePath("pralvex"));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    const StationDirs dirs = chooseStationDirs(prefix.filePath("usr/bin/pralvex").toStdString(),
                                               prefix.path().toStdString(), "");

    std::error_code ec;
    // On failure enterStation sets ec and keeps the current folder and the previous, uninstalled
    // station, so the translation path stays relative.
    QVERIFY(!enterStation(dirs, ec));
    QVERIFY(ec);
    QCOMPARE(QDir::currentPath(), started);
    QVERIFY(!stationDirs().installed);
    QCOMPARE(translationFile(), QStringLiteral("Language/SIM_PRALVEX.qm"));

    QString text;
    // The message box is read and accepted from inside its own exec, so showStationError returns.
    ModalAnswer answer([&text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        text = box->text();
        box->accept();
    });
    showStationError(dirs, ec);
    QVERIFY(answer.answered);
    // The message names the folder that could not be used and gives the system's reason for ec.
    QCOMPARE(text, QStringLiteral("The folder %1 for the station's data cannot be used.\n"
                                  "Reason: %2")
                       .arg(prefix.filePath("pralvex"), systemReason(ec)));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
