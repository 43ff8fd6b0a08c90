#include "controls/MyControlExit.h"
#include "controls/MyDisplayPosition.h"
#include "controls/MyFixKeyboard.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(TVertically)
Q_DECLARE_METATYPE(THorizontally)

namespace {
// A form whose frame, if any, does not change the numbers.
std::unique_ptr<QDialog> newForm(int width, int height)
{
    auto form = std::make_unique<QDialog>(nullptr, Qt::FramelessWindowHint);
    form->resize(width, height);
    return form;
}

// The main window with its background picture at (10, 80), 1000 x 600.
struct Desktop
{
    QWidget window{nullptr, Qt::FramelessWindowHint};
    QLabel *picture = new QLabel(&window);
    Desktop(int width = 1000, int height = 600)
    {
        window.setGeometry(0, 0, 1200, 800);
        picture->setGeometry(10, 80, width, height);
    }
};

QTableView *addGrid(QWidget *parent, QLayout *layout, const QList<int> &widths)
{
    auto *grid = new QTableView(parent);
    auto *model = new QStandardItemModel(0, int(widths.size()), grid);
    grid->setModel(model);
    for (int i = 0; i < widths.size(); ++i)
        grid->horizontalHeader()->resizeSection(i, widths[i]);
    layout->addWidget(grid);
    return grid;
}

QList<int> columnWidths(const QTableView *grid)
{
    QList<int> widths;
    for (int i = 0; i < grid->horizontalHeader()->count(); ++i)
        widths << grid->horizontalHeader()->sectionSize(i);
    return widths;
}

void typeText(QWidget *control, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.unicode()), QString(c), Qt::NoModifier);
}
} // namespace

class tst_FormComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    void placement_data()
    {
        QTest::addColumn<bool>("onPicture"); // else on a form at the picture's place
        QTest::addColumn<THorizontally>("horizontally");
        QTest::addColumn<TVertically>("vertically");
        QTest::addColumn<int>("exHorz");
        QTest::addColumn<int>("exVert");
        QTest::addColumn<QSize>("formSize");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("centred, the usual setting")
            << true << hCenter << vCenter << 0 << 20 << QSize(400, 300) << QPoint(314, 280);
        QTest::newRow("on a form") << false << hCenter << vCenter << 0 << 20 << QSize(400, 300)
                                   << QPoint(314, 280);
        QTest::newRow("halves truncate") << true << hCenter << vCenter << 0 << 20 << QSize(401, 301)
                                         << QPoint(10 + 500 - 200 + 4, 80 + 300 - 150 + 20 + 30);
        QTest::newRow("left, top") << true << hLeft << vTop << 0 << 20 << QSize(400, 300) << QPoint(14, 130);
        QTest::newRow("right, bottom, ExHorz -2") << true << hRight << vBottom << -2 << 0 << QSize(400, 300)
                                                  << QPoint(10 + 600 - 2 + 4, 80 + 300 + 30);
    }
    void placement()
    {
        QFETCH(bool, onPicture);
        QFETCH(THorizontally, horizontally);
        QFETCH(TVertically, vertically);
        QFETCH(int, exHorz);
        QFETCH(int, exVert);
        QFETCH(QSize, formSize);
        QFETCH(QPoint, expected);
        Desktop desktop;
        QWidget stuffForm(nullptr, Qt::FramelessWindowHint);
        stuffForm.setGeometry(10, 80, 1000, 600);
        auto form = newForm(formSize.width(), formSize.height());
        auto *position = new TMyDisplayPosition(form.get());
        position->Stuff = onPicture ? static_cast<QWidget *>(desktop.picture) : &stuffForm;
        position->Active = true;
        position->Horizontally = horizontally;
        position->Vertically = vertically;
        position->ExHorz = exHorz;
        position->ExVert = exVert;
        form->show();
        QCOMPARE(form->pos(), expected);
    }

    void inactiveLeavesTheFormAlone()
    {
        Desktop desktop;
        auto form = newForm(400, 300);
        form->move(7, 7);
        auto *position = new TMyDisplayPosition(form.get());
        position->Stuff = desktop.picture;
        position->DeskTop = desktop.picture;
        position->Horizontally = hCenter;
        form->show();
        QCOMPARE(form->pos(), QPoint(7, 7));
        form->resize(900, 500);
        QCOMPARE(form->size(), QSize(900, 500));
    }

    // The form grows up to the picture where allowed, and never below its size when shown.
    void resizeLimits_data()
    {
        QTest::addColumn<bool>("resizeVert");
        QTest::addColumn<bool>("resizeHorz");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("height fixed, width up to the picture")
            << false << true << QSize(900, 500) << QSize(900, 300);
        QTest::newRow("not wider than the picture") << false << true << QSize(1200, 300) << QSize(1000, 300);
        QTest::newRow("not narrower than shown") << false << true << QSize(300, 300) << QSize(400, 300);
        QTest::newRow("height up to the picture less 2")
            << true << false << QSize(900, 900) << QSize(400, 598);
    }
    void resizeLimits()
    {
        QFETCH(bool, resizeVert);
        QFETCH(bool, resizeHorz);
        QFETCH(QSize, wanted);
        QFETCH(QSize, expected);
        Desktop desktop;
        auto form = newForm(400, 300);
        auto *position = new TMyDisplayPosition(form.get());
        position->Stuff = desktop.picture;
        position->DeskTop = desktop.picture;
        position->Active = true;
        position->ResizeVert = resizeVert;
        position->ResizeHorz = resizeHorz;
        form->show();
        form->resize(wanted);
        QCOMPARE(form->size(), expected);
    }

    void columnStretching_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("three columns")
            << QList<int>{100, 200, 100} << QList<int>{200, 400, 866 - 33 - 600 - 3};
        QTest::newRow("one column") << QList<int>{100} << QList<int>{866 - 33 - 1};
        QTest::newRow("no column") << QList<int>{} << QList<int>{};
    }
    void columnStretching()
    {
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, expected);
        Desktop desktop;
        auto form = newForm(433, 300);
        auto *layout = new QVBoxLayout(form.get());
        layout->setContentsMargins(0, 0, 0, 0);
        QTableView *grid = addGrid(form.get(), layout, widths);
        auto *position = new TMyDisplayPosition(form.get());
        position->Stuff = desktop.picture;
        position->DeskTop = desktop.picture;
        position->Active = true;
        position->ResizeHorz = true;
        position->ResizeColumn = true;
        form->show();
        QCOMPARE(grid->width(), 433);
        form->resize(866, 300);
        QCOMPARE(grid->width(), 866);
        QCOMPARE(columnWidths(grid), expected);
    }

    // A grid on a page that was not showing stretches from its real width too.
    void columnStretchingOnHiddenPage()
    {
        Desktop desktop;
        auto form = newForm(433, 300);
        auto *layout = new QVBoxLayout(form.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *pages = new QTabWidget(form.get());
        layout->addWidget(pages);
        QTableView *grids[2];
        for (QTableView *&grid : grids) {
            auto *page = new QWidget;
            auto *pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(0, 0, 0, 0);
            grid = addGrid(page, pageLayout, {100, 200, 100});
            pages->addTab(page, QStringLiteral("صفحه"));
        }
        auto *position = new TMyDisplayPosition(form.get());
        position->Stuff = desktop.picture;
        position->DeskTop = desktop.picture;
        position->Active = true;
        position->ResizeHorz = true;
        position->ResizeColumn = true;
        form->show();
        QCOMPARE(pages->currentIndex(), 0);
        const int before = grids[0]->width();
        form->resize(866, 300);
        pages->setCurrentIndex(1);
        QCOMPARE(grids[1]->width(), grids[0]->width());
        const QList<int> stretched = columnWidths(grids[0]);
        QCOMPARE(stretched[0], 100 * grids[0]->width() / before);
        QCOMPARE(columnWidths(grids[1]), stretched);
    }

    // Closing a form: the question only while AclOk is enabled; Yes saves and closes only when the save
    // finished (AclOk off again).
    void closing_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saveFinishes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("saves");
        QTest::addColumn<bool>("closed");
        QTest::newRow("browsing") << false << "" << true << false << 0 << true;
        QTest::newRow("Yes, saved") << true << "Yes" << true << true << 1 << true;
        QTest::newRow("Yes, save failed") << true << "Yes" << false << true << 1 << false;
        QTest::newRow("No") << true << "No" << true << true << 0 << true;
        QTest::newRow("Cancel") << true << "Cancel" << true << true << 0 << false;
        QTest::newRow("box closed") << true << "Escape" << true << true << 0 << false;
    }
    void closing()
    {
        QFETCH(bool, editing);
        QFETCH(QString, answer);
        QFETCH(bool, saveFinishes);
        QFETCH(bool, asked);
        QFETCH(int, saves);
        QFETCH(bool, closed);
        QWidget form;
        QAction aclOk(&form);
        aclOk.setEnabled(editing);
        int saved = 0;
        connect(&aclOk, &QAction::triggered, &form, [&] {
            ++saved;
            if (saveFinishes) aclOk.setEnabled(false);
        });
        (new TMyControlExit(&form))->AclOk = &aclOk;
        form.show();
        ScriptedResponder::queueAnswer(answer);
        QCOMPARE(form.close(), closed);
        QCOMPARE(form.isVisible(), !closed);
        QCOMPARE(saved, saves);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(shown[0].text, QStringLiteral("آيا اطلاعات ذخيره شود؟"));
            QCOMPARE(shown[0].buttons, QStringList({"Yes", "No", "Cancel"}));
        }
    }

    void closingWithoutSaveAction()
    {
        QWidget form;
        new TMyControlExit(&form);
        form.show();
        QVERIFY(form.close());
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    // Letters typed in any control of the form reach it in the forms the database keeps.
    void letters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("alef maksura") << QStringLiteral("على") << QStringLiteral("علي");
        QTest::newRow("Persian kaf") << QStringLiteral("کتاب") << QStringLiteral("كتاب");
        QTest::newRow("Persian yeh") << QStringLiteral("یک") << QStringLiteral("يك");
        QTest::newRow("other letters") << QStringLiteral("abc 12") << QStringLiteral("abc 12");
    }
    void letters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *edit = new QLineEdit;
        auto *memo = new QPlainTextEdit;
        layout->addWidget(edit);
        layout->addWidget(memo);
        new TMyFixKeyboard(&form);
        form.show();
        typeText(edit, typed);
        typeText(memo, typed);
        QCOMPARE(edit->text(), stored);
        QCOMPARE(memo->toPlainText(), stored);
    }

    void lettersOutsideTheForm()
    {
        QWidget form;
        new TMyFixKeyboard(&form);
        QLineEdit other;
        other.show();
        typeText(&other, QStringLiteral("ى"));
        QCOMPARE(other.text(), QStringLiteral("ى"));
    }

    void enter_data()
    {
        QTest::addColumn<bool>("useEnter");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("moves");
        QTest::newRow("Enter moves") << true << Qt::Key_Return << true;
        QTest::newRow("keypad Enter moves") << true << Qt::Key_Enter << true;
        QTest::newRow("UseEnter off") << false << Qt::Key_Return << false;
    }
    void enter()
    {
        QFETCH(bool, useEnter);
        QFETCH(Qt::Key, key);
        QFETCH(bool, moves);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *first = new QLineEdit;
        auto *second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        (new TMyFixKeyboard(&form))->UseEnter = useEnter;
        form.show();
        QApplication::setActiveWindow(&form);
        first->setFocus();
        QSignalSpy reached(first, &QLineEdit::returnPressed);
        QTest::keyClick(first, key);
        QCOMPARE(form.focusWidget(), moves ? second : first);
        QCOMPARE(reached.size(), moves ? 0 : 1);
    }

    void enterOnAButtonPressesIt_data()
    {
        QTest::addColumn<bool>("autoDefault");
        QTest::newRow("a dialog's button") << true;
        QTest::newRow("a button that is no dialog default") << false;
    }
    void enterOnAButtonPressesIt()
    {
        QFETCH(bool, autoDefault);
        QDialog form;
        auto *layout = new QVBoxLayout(&form);
        auto *button = new QPushButton(QStringLiteral("تاييد"));
        button->setAutoDefault(autoDefault);
        layout->addWidget(button);
        layout->addWidget(new QLineEdit);
        (new TMyFixKeyboard(&form))->UseEnter = true;
        form.show();
        QApplication::setActiveWindow(&form);
        button->setFocus();
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(form.focusWidget(), button);
    }
};

QTEST_MAIN(tst_FormComponents)
#include "tst_formcomponents.moc"
