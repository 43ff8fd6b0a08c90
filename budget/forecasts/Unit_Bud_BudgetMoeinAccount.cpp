#include "forecasts/Unit_Bud_BudgetMoeinAccount.h"

#include "coding/Unit_Bud_CodingForm.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>

const QList<BudPostingAccount> &fBudPostingAccounts()
{
    static const QList<BudPostingAccount> accounts{
        {"Sal_DRNMoein1", true, true, "معین دریافتی از مشتری"},
        {"Sal_DRNMoein2", true, true, "معین تخفیفات"},
        {"Sal_DRNMoein3", true, true, "معین هزینه مطالبات لاوصول"},
        {"Sal_DRNMoein4", true, true, "معین اقساط"},
        {"Sal_CRNMoein1", true, false, "معین حساب فروش کالا"},
        {"Sal_CRNMoein2", true, false, "معین حساب فروش خدمات"},
        {"Sal_CRNMoein3", true, false, "معین حساب سایر درآمد ها"},
        {"Sal_CRNMoein4", true, false, "معین عوارض بر ارزش افزوده"},
        {"Sal_CRNMoein5", true, false, "معین مالیات بر ارزش افزوده"},
        {"Sal_CRNMoein6", true, false, "معین ذخیره مطالبات"},
        {"Buy_DRNMoein4", false, true, "معین موجودی"},
        {"Buy_DRNMoein3", false, true, "معین سایر هزینه ها"},
        {"Buy_DRNMoein1", false, true, "مالیات بر ارزش افزوده"},
        {"Buy_DRNMoein2", false, true, "عوارض بر ارزش افزوده"},
        {"Buy_CRNMoein1", false, false, "نقد"},
        {"Buy_CRNMoein2", false, false, "اقساط"}};
    return accounts;
}

namespace {
QString fListSql()
{
    QString names, joins;
    int alias = 0;
    for (const BudPostingAccount &account : fBudPostingAccounts()) {
        const QString m = QStringLiteral("M%1").arg(++alias), column = QLatin1String(account.column);
        names += QStringLiteral(", %1.CodeMoein || ' ' || %1.NameMoein AS %2Name").arg(m, column);
        joins += QStringLiteral(
                     " LEFT JOIN Tbl_Bud_DefineMoein %1 ON %1.Company = T1.Company AND %1.RecNo = T1.%2")
                     .arg(m, column);
    }
    return QStringLiteral(
               "SELECT T1.*, CASE T1.KindOfService WHEN 2 THEN 'خدمات' WHEN 1 THEN 'کالا' END AS Kind%1"
               " FROM Tbl_Bud_BudgetMoeinAccount T1%2 WHERE T1.Company = ? AND T1.RNPeriod = ?"
               " ORDER BY T1.RecNo")
        .arg(names, joins);
}
} // namespace

TForm_Bud_BudgetMoeinAccount::TForm_Bud_BudgetMoeinAccount(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_BudgetMoeinAccount"));
    setWindowTitle(QStringLiteral("معین گذاری حساب های بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    ADO_BudgetMoeinAccount = new DataSet(this);

    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_CopyFrom = new QComboBox(this);
    ComboBox_CopyFrom->setObjectName(QStringLiteral("ComboBox_CopyFrom"));
    QSqlQuery periods =
        fOpenQuery(QStringLiteral("SELECT RecNo, coalesce(Name, '') || ' ' || coalesce(StartDate, '')"
                                  " FROM Tbl_Clr_StandardPeriod WHERE Company = ? ORDER BY StartDate, RecNo"),
                   {Session.CompanyCode});
    while (periods.next())
        for (QComboBox *box : {ComboBox_Period, ComboBox_CopyFrom})
            box->addItem(periods.value(1).toString().trimmed(), periods.value(0));
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItems({QStringLiteral("کالا"), QStringLiteral("خدمات")});
    vFields.bindList(ComboBox_Kind, QStringLiteral("KindOfService"), 1, 0);

    QList<QPair<QString, QString>> sale{{QStringLiteral("Kind"), QStringLiteral("نوع خدمات")}}, buy = sale;
    auto *salePanel = new QGroupBox(QStringLiteral("معین فروش"), this);
    auto *buyPanel = new QGroupBox(QStringLiteral("معین خرید"), this);
    auto *saleFields = new QFormLayout, *saleCredit = new QFormLayout, *buyFields = new QFormLayout,
         *buyCredit = new QFormLayout;
    QSqlQuery moeins =
        fOpenQuery(QStringLiteral("SELECT RecNo, CodeMoein || ' ' || NameMoein FROM Tbl_Bud_DefineMoein"
                                  " WHERE Company = ? AND Active = 1 ORDER BY CodeMoein"),
                   {Session.CompanyCode});
    QList<QPair<int, QString>> accounts;
    while (moeins.next())
        accounts << qMakePair(moeins.value(0).toInt(), moeins.value(1).toString());
    for (const BudPostingAccount &account : fBudPostingAccounts()) {
        const QString column = QLatin1String(account.column);
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("ComboBox_") + column);
        box->addItem(QString(), 0);
        for (const auto &[recNo, name] : accounts)
            box->addItem(name, recNo);
        vAccounts.insert(column, box);
        addEditControls({box});
        const QString side = account.debit ? QStringLiteral("بدهکار") : QStringLiteral("بستانکار");
        (account.sale ? (account.debit ? saleFields : saleCredit) : (account.debit ? buyFields : buyCredit))
            ->addRow(QString::fromUtf8(account.role) + QStringLiteral(" :"), box);
        (account.sale ? sale : buy) << qMakePair(column + QStringLiteral("Name"),
                                                 side + u'|' + QString::fromUtf8(account.role));
    }
    auto *saleRow = new QHBoxLayout(salePanel);
    saleRow->addLayout(saleFields);
    saleRow->addLayout(saleCredit);
    auto *buyRow = new QHBoxLayout(buyPanel);
    buyRow->addLayout(buyFields);
    buyRow->addLayout(buyCredit);
    MyDBGrid_Sale = fListGrid(ADO_BudgetMoeinAccount, sale, this);
    MyDBGrid_Sale->setObjectName(QStringLiteral("MyDBGrid_Sale"));
    MyDBGrid_Buy = fListGrid(ADO_BudgetMoeinAccount, buy, this);
    MyDBGrid_Buy->setObjectName(QStringLiteral("MyDBGrid_Buy"));
    auto *pages = new QTabWidget(this);
    pages->addTab(MyDBGrid_Sale, QStringLiteral("معین فروش"));
    pages->addTab(MyDBGrid_Buy, QStringLiteral("معین خرید"));

    AclCopy = fAddAction("AclCopy", QStringLiteral("کپی از دوره های قبل"), [this] { AclCopyExecute(); });
    auto *title = new QToolBar(this);
    title->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this));
    title->addWidget(ComboBox_Period);
    title->addSeparator();
    title->addWidget(new QLabel(QStringLiteral("از دوره :"), this));
    title->addWidget(ComboBox_CopyFrom);
    title->addAction(AclCopy);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto *kind = new QFormLayout;
    kind->addRow(QStringLiteral("نوع خدمات :"), ComboBox_Kind);
    layout->addLayout(kind);
    auto *panels = new QHBoxLayout;
    panels->addWidget(salePanel, 2);
    panels->addWidget(buyPanel, 1);
    layout->addLayout(panels);
    layout->addWidget(pages, 1);
    layout->addWidget(toolBar);
    addEditControls({ComboBox_Kind});
    addBrowseControls({MyDBGrid_Sale, MyDBGrid_Buy, ComboBox_Period, ComboBox_CopyFrom});
    connect(AclNew, &QAction::enabledChanged, AclCopy, &QAction::setEnabled);
    pSetRight(Verb::New, 7045, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 7045, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 7045, QStringLiteral("حذف"));
    connect(ComboBox_Period, &QComboBox::currentIndexChanged, this, [this] { pChoosePeriod(); });
    setDataSet(ADO_BudgetMoeinAccount);
    pChoosePeriod();
    resize(1200, 680);
    setWindowState(Qt::WindowMaximized);
}

TForm_Bud_BudgetMoeinAccount::~TForm_Bud_BudgetMoeinAccount()
{
    setDataSet(nullptr);
}

int TForm_Bud_BudgetMoeinAccount::fPeriod() const
{
    return ComboBox_Period->currentData().toInt();
}

void TForm_Bud_BudgetMoeinAccount::pChoosePeriod()
{
    ADO_BudgetMoeinAccount->close();
    ADO_BudgetMoeinAccount->setSql(fListSql(), {Session.CompanyCode, fPeriod()});
    try {
        ADO_BudgetMoeinAccount->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    AclSearchExecute();
}

void TForm_Bud_BudgetMoeinAccount::AclNewExecute()
{
    if (fPeriod() == 0) {
        pMsgEnter(QStringLiteral("دوره استاندارد"));
        return;
    }
    TFormBase::AclNewExecute();
}

void TForm_Bud_BudgetMoeinAccount::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_BudgetMoeinAccount->value(QStringLiteral("RecNo")).toInt();
    for (auto it = vAccounts.cbegin(); it != vAccounts.cend(); ++it)
        it.value()->setCurrentIndex(
            std::max(0, it.value()->findData(ADO_BudgetMoeinAccount->value(it.key()).toInt())));
}

void TForm_Bud_BudgetMoeinAccount::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    for (QComboBox *box : std::as_const(vAccounts))
        box->setCurrentIndex(0);
}

void TForm_Bud_BudgetMoeinAccount::pSave()
{
    QStringList columns{QStringLiteral("KindOfService")};
    QVariantList values{ComboBox_Kind->currentIndex() + 1};
    for (auto it = vAccounts.cbegin(); it != vAccounts.cend(); ++it) {
        columns << it.key();
        const int account = it.value()->currentData().toInt();
        values << (account > 0 ? QVariant(account) : QVariant());
    }
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Bud_BudgetMoeinAccount"));
        columns << QStringLiteral("RNPeriod");
        values << fPeriod();
    }
    pBudWriteRow(QStringLiteral("Tbl_Bud_BudgetMoeinAccount"), vRecNo, vNew, columns, values);
}

void TForm_Bud_BudgetMoeinAccount::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Bud_BudgetMoeinAccount WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

QVariantList TForm_Bud_BudgetMoeinAccount::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Bud_BudgetMoeinAccount::pReadList()
{
    pReOpenDataSet(*ADO_BudgetMoeinAccount, QStringLiteral("RecNo"));
}

void TForm_Bud_BudgetMoeinAccount::AclCopyExecute()
{
    const int source = ComboBox_CopyFrom->currentData().toInt(), target = fPeriod();
    if (source == 0 || target == 0 || source == target || fVerbDenied(Verb::New)) return;
    if (fMsgYesNo(QStringLiteral("سطرهای دوره \"%1\" با سطرهای دوره \"%2\" جایگزین شود؟")
                      .arg(ComboBox_Period->currentText(), ComboBox_CopyFrom->currentText()),
                  MsgDlgBtn::No) != mrYes)
        return;
    try {
        fSqlValue(QStringLiteral("SELECT dbo.Sp_Bud_CopyBudgetMoeinAccount(?, ?, ?)"),
                  {Session.CompanyCode, source, target});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pChoosePeriod();
}
