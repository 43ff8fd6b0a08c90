#include "compare/Unit_Rep_DataCompare.h"

#include "Unit_Rep_Function.h"
#include "compare/Unit_Rep_Compare.h"

#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int CompareRight = 4039;
constexpr int MendRight = 4041;
const QString OtherServer = QStringLiteral("RepCompareOther");
} // namespace

TForm_Rep_DataCompare::TForm_Rep_DataCompare(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Rep_DataCompare"));
    setWindowTitle(QStringLiteral("مقايسه داده ها"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    auto *compare = fAddAction("AclCompare", QStringLiteral("مقايسه"), [this] { AclCompareExecute(); });
    AclMend = fAddAction("AclMend", QStringLiteral("يکسان سازي"), [this] { AclMendExecute(); });
    AclMend->setEnabled(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({compare, AclMend, AclExit});

    ComboBox_Server = new QComboBox(this);
    pFillServers(ComboBox_Server);
    Edit_DataBase = new QLineEdit(fConnectionTarget(Connection::Main).DataBaseName, this);
    Edit_DataBase->setLayoutDirection(Qt::LeftToRight);
    Edit_Password = new QLineEdit(this);
    Edit_Password->setEchoMode(QLineEdit::Password);
    Edit_Password->setLayoutDirection(Qt::LeftToRight);
    ComboBox_Table = new QComboBox(this);
    // The tables a publication may hold, as the server compares them.
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT d.RecNo, d.Title FROM Main.Tbl_DicTable d WHERE d.Title IS NOT "
                                  "NULL AND d.RecNo IN (SELECT t.RefTable FROM "
                                  "Rep.Fun_PresetTables(Rep.Fun_CompareTitles()) t) ORDER BY d.RecNo"));
    while (q.next())
        ComboBox_Table->addItem(q.value(1).toString(), q.value(0));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("سرور :"), ComboBox_Server);
    form->addRow(QStringLiteral("پايگاه داده :"), Edit_DataBase);
    form->addRow(QStringLiteral("رمز عبور شما در آن سرور :"), Edit_Password);
    form->addRow(QStringLiteral("جدول :"), ComboBox_Table);

    Grid_Differences = new QTableWidget(0, 2, this);
    Grid_Differences->setHorizontalHeaderLabels({QStringLiteral("کليد"), QStringLiteral("وضعيت")});
    Grid_Differences->horizontalHeader()->setStretchLastSection(true);
    Grid_Differences->setColumnWidth(0, 240);
    Grid_Differences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Label_Result = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(form);
    layout->addWidget(Grid_Differences);
    layout->addWidget(Label_Result);
    resize(640, 520);
}

TForm_Rep_DataCompare::~TForm_Rep_DataCompare()
{
    pRemoveConnection(OtherServer);
}

void TForm_Rep_DataCompare::AclCompareExecute()
{
    if (fAccessDenied(QStringLiteral("مقايسه"), CompareRight)) return;
    if (ComboBox_Server->currentIndex() < 0 || ComboBox_Table->currentIndex() < 0) {
        pMsgError(QStringLiteral("سرور و جدول را انتخاب کنيد"));
        return;
    }
    pRemoveConnection(OtherServer);
    vFound.clear();
    const bool opened = fOpenOtherServer(OtherServer, ComboBox_Server->currentData(), Edit_DataBase->text(),
                                         Edit_Password->text());
    Edit_Password->clear();
    if (!opened) {
        pShowDifferences();
        return;
    }
    QString error;
    vTable = ComboBox_Table->currentData().toInt();
    vFound = fCompareTable(Connection::Main, OtherServer, Session.CompanyCode, vTable, &error);
    pShowDifferences();
    if (!error.isEmpty()) {
        pRemoveConnection(OtherServer);
        Label_Result->clear();
        pMsgError(error);
    }
}

void TForm_Rep_DataCompare::pShowDifferences()
{
    Grid_Differences->setRowCount(int(vFound.size()));
    for (int i = 0; i < vFound.size(); ++i) {
        Grid_Differences->setItem(i, 0, new QTableWidgetItem(vFound.at(i).key));
        Grid_Differences->setItem(i, 1,
                                  new QTableWidgetItem(vFound.at(i).side == RepDifference::OnlyFirst
                                                           ? QStringLiteral("فقط در اين سرور")
                                                       : vFound.at(i).side == RepDifference::OnlySecond
                                                           ? QStringLiteral("فقط در سرور انتخابی")
                                                           : QStringLiteral("متفاوت")));
    }
    Label_Result->setText(vFound.isEmpty() ? QStringLiteral("دو سرور در اين جدول يکسان هستند")
                                           : QStringLiteral("%1 رکورد متفاوت").arg(vFound.size()));
    AclMend->setEnabled(!vFound.isEmpty() && QSqlDatabase::contains(OtherServer));
}

void TForm_Rep_DataCompare::AclMendExecute()
{
    if (vFound.isEmpty() || !QSqlDatabase::contains(OtherServer) ||
        fAccessDenied(QStringLiteral("يکسان سازي"), MendRight))
        return;
    if (fMsgYesNo(QStringLiteral("%1 رکورد سرور انتخابی مانند اين سرور شود؟").arg(vFound.size())) != mrYes)
        return;
    QString error;
    const int mended = fMendTable(Connection::Main, OtherServer, Session.CompanyCode, vTable, vFound, &error);
    if (mended < 0) {
        pMsgError(error);
        return;
    }
    vFound = fCompareTable(Connection::Main, OtherServer, Session.CompanyCode, vTable, &error);
    pShowDifferences();
    pMsgInfo(QStringLiteral("%1 رکورد يکسان سازي شد.").arg(mended));
}
