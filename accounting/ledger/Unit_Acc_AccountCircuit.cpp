#include "ledger/Unit_Acc_AccountCircuit.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "vouchers/Unit_Acc_Document.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int BudgetMarkRight = 514;

// The levels of the review with their restriction argument and description prefix.
struct Level
{
    const char *key;
    const char *restriction;
    const char *prefix;
};
const Level Levels[] = {{"Group", "p_groups", "گروه:"},
                        {"Total", "p_totals", "کل:"},
                        {"Moein", "p_moeins", "معين:"},
                        {"Formal", "p_formals", "تفضيلي:"},
                        {"CostCenter", "p_cost_centres", "مركز مسئوليت:"},
                        {"Project", "p_projects", "فعالیت:"},
                        {"Valuta", "p_valutas", "ارز:"},
                        {"Arm", "p_arms", "شعبه:"},
                        {"GroupFormal", "p_group_formals", "گروه تفضیلی:"},
                        {"GroupCostFormal", "p_group_cost_formals", "گروه مرکز مسئولیت:"},
                        {"GroupProject", "p_group_projects", "گروه فعالیت:"},
                        {"Company", "p_companies", "شرکت:"}};
// The review's voucher filter, passed on as it is.
const char *const FilterArguments[] = {"p_states", "p_species", "p_issuers", "p_adverts"};
const char *const TextArguments[] = {"p_start_date",   "p_end_date",      "p_end_year",
                                     "p_start_year",   "p_document_date", "p_date_detection",
                                     "p_no_detection", "p_des",           "p_advert_year"};
const char *const NumberArguments[] = {"p_start_no", "p_end_no"};
const char *const FlagArguments[] = {"p_no_zero",       "p_openings",    "p_closings",    "p_close_account",
                                     "p_balance_sheet", "p_profit_loss", "p_off_balance", "p_start_balance",
                                     "p_budget",        "p_payroll",     "p_book_total",  "p_budget_all",
                                     "p_analysis",      "p_adjustments"};

QPointer<TForm_Acc_AccountCircuit> shownForm;

QList<int> fIntegers(const QVariantList &values)
{
    QList<int> list;
    for (const QVariant &v : values)
        list << v.toInt();
    return list;
}
} // namespace

const TCircuitLedger &fAccCircuitLedger()
{
    static const TCircuitLedger ledger{QStringLiteral("dbo.SP_Acc_AccountCircuit"),
                                       QStringLiteral("Tbl_Acc_TempAccountCircuit"),
                                       QStringLiteral("TForm_Acc_Document.ShowVoucher"),
                                       {},
                                       {}};
    return ledger;
}

TForm_Acc_AccountCircuit::TForm_Acc_AccountCircuit(QWidget *parent)
    : TForm_Acc_AccountCircuit(parent, fAccCircuitLedger())
{
}

TForm_Acc_AccountCircuit::TForm_Acc_AccountCircuit(QWidget *parent, const TCircuitLedger &ledger)
    : TFormBase(parent), vLedger(ledger)
{
    setObjectName(QStringLiteral("Form_Acc_AccountCircuit"));
    setWindowTitle(QStringLiteral("گردش حساب"));
    setLayoutDirection(Qt::RightToLeft);
    shownForm = this;

    ADO_TempAccountCircuit = new DataSet(this);
    ADO_TempAccountCircuit->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_TempAccountCircuit->setKeyFields({QStringLiteral("Seq")});
    ADO_Export = new DataSet(this);

    MyDBGrid_ListAccountCircuit =
        fListGrid(ADO_TempAccountCircuit,
                  ledger.leading + fVoucherLineColumns() +
                      QList<QPair<QString, QString>>{
                          {QStringLiteral("Debtor"), QStringLiteral("گردش بدهکار")},
                          {QStringLiteral("Creditor"), QStringLiteral("گردش بستانکار")},
                          {QStringLiteral("DebrisDebtor"), QStringLiteral("مانده بدهکار")},
                          {QStringLiteral("DebrisCreditor"), QStringLiteral("مانده بستانکار")},
                          {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                          {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")},
                          {QStringLiteral("Build"), QStringLiteral("تهيه شده در")},
                          {QStringLiteral("BudgetReporting"), QStringLiteral("نمایش")}} +
                      ledger.trailing,
                  this);
    MyDBGrid_ListAccountCircuit->setObjectName(QStringLiteral("MyDBGrid_ListAccountCircuit"));
    MyDBGrid_ListAccountCircuit->SetOptions(MyDBGrid_ListAccountCircuit->Options() | dgMultiSelect);
    MyDBGrid_ListAccountCircuit->SetUseSort(false);
    MyDBGrid_Export = fListGrid(ADO_Export, {}, this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    // The print and export keep the rows in the order their balances were taken in.
    MyDBGrid_Export->SetUseSort(false);
    MyDBGrid_Export->hide();

    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    ComboBox_Code = new QComboBox(this);
    ComboBox_Code->setObjectName(QStringLiteral("ComboBox_Code"));
    ComboBox_Name = new QComboBox(this);
    ComboBox_Name->setObjectName(QStringLiteral("ComboBox_Name"));
    Panel_Account = new QWidget(this);
    auto *accounts = new QHBoxLayout(Panel_Account);
    accounts->setContentsMargins(0, 0, 0, 0);
    accounts->addWidget(new QLabel(QStringLiteral("حساب :"), Panel_Account));
    accounts->addWidget(ComboBox_Code);
    accounts->addWidget(ComboBox_Name, 1);
    Panel_Account->hide();
    CheckBox_DebrisLine = new QCheckBox(QStringLiteral("گردش و مانده در خط"), this);
    CheckBox_DebrisLine->setObjectName(QStringLiteral("CheckBox_DebrisLine"));
    CheckBox_showIgnored = new QCheckBox(QStringLiteral("مشاهده همه آرتیکل ها"), this);
    CheckBox_showIgnored->setObjectName(QStringLiteral("CheckBox_showIgnored"));
    CheckBox_showIgnored->hide();
    BitBtn_Save = new QPushButton(QStringLiteral("اعمال تغییرات"), this);
    BitBtn_Save->setObjectName(QStringLiteral("BitBtn_Save"));
    BitBtn_Save->hide();

    AclShowDocument = fAddAction(
        "AclShowDocument", QStringLiteral("نمايش سند"), [this] { AclShowDocumentExecute(); },
        QKeySequence(Qt::Key_Return));
    AcExportTo = fAddAction("AcExportTo", QStringLiteral("ارسال به اکسل"), [this] { AcExportToExecute(); });
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] {
        PopupMenu_Print->setProperty("mode", 2);
        PopupMenu_Print->popup(QCursor::pos());
    });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] {
        PopupMenu_Print->setProperty("mode", 3);
        PopupMenu_Print->popup(QCursor::pos());
    });
    PopupMenu_Print = new QMenu(this);
    const QString notices[] = {QStringLiteral("گردش"), QStringLiteral("اعلامیه بدهکار"),
                               QStringLiteral("اعلامیه بستانکار"),
                               QStringLiteral("اعلاميه بدهکار /بستانکار")};
    for (int notice = 0; notice < 4; ++notice)
        PopupMenu_Print->addAction(notices[notice], this, [this, notice] {
            pPrint(PopupMenu_Print->property("mode").toInt(), notice);
        });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclShowDocument, AclPrinting, AclPrintPreview, AclPrintSetup, AcExportTo});
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);
    auto *top = new QHBoxLayout;
    top->addWidget(Panel_Account, 1);
    top->addWidget(CheckBox_showIgnored);
    top->addWidget(BitBtn_Save);
    top->addWidget(CheckBox_DebrisLine);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_ListAccountCircuit, 1);
    layout->addWidget(MyDBGrid_Export);
    setDataSet(ADO_TempAccountCircuit);

    connect(ComboBox_Code, &QComboBox::activated, this, [this](int index) {
        ComboBox_Name->setCurrentIndex(index);
        pCircuit(index);
    });
    connect(ComboBox_Name, &QComboBox::activated, this, [this](int index) {
        ComboBox_Code->setCurrentIndex(index);
        pCircuit(index);
    });
    connect(MyDBGrid_ListAccountCircuit, &QAbstractItemView::doubleClicked, this,
            [this] { AclShowDocumentExecute(); });
    connect(CheckBox_DebrisLine, &QCheckBox::toggled, this, [this] { pDebrisLine(); });
    connect(CheckBox_showIgnored, &QCheckBox::toggled, this,
            [this] { pCircuit(ComboBox_Code->currentIndex()); });
    connect(BitBtn_Save, &QPushButton::clicked, this, [this] { BitBtn_SaveClick(); });
    connect(ADO_TempAccountCircuit, &DataSet::currentChanged, this, [this] {
        if (CheckBox_DebrisLine->isChecked()) pDebrisLine();
    });
    CheckBox_DebrisLine->setVisible(
        Registry::fHasHook(QStringLiteral("TForm_Acc_DebrisLine.CalculateDebrisLine")));
    if (!ledger.sortFunction.isEmpty()) {
        // Any column's right click sorts by that column.
        PopupMenu_Sort = new QMenu(this);
        auto sortBy = [this](bool descending) {
            const QPoint at = MyDBGrid_ListAccountCircuit->viewport()->mapFromGlobal(PopupMenu_Sort->pos());
            const TColumn *column =
                MyDBGrid_ListAccountCircuit->ColumnOfField(MyDBGrid_ListAccountCircuit->indexAt(at).column());
            pSort(column ? column->FieldName() : QString(), descending);
        };
        PopupMenu_Sort->addAction(QStringLiteral("صعودي"), this, [sortBy] { sortBy(false); });
        PopupMenu_Sort->addAction(QStringLiteral("نزولي"), this, [sortBy] { sortBy(true); });
        for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i)
            MyDBGrid_ListAccountCircuit->Columns().Items(i)->SetPopupMenu(PopupMenu_Sort);
        auto *hint = new QLabel(QStringLiteral("جهت مرتب سازي ستون ها از راست کليک استفاده شود "), this);
        layout->insertWidget(layout->indexOf(MyDBGrid_ListAccountCircuit), hint);
    }
    resize(1100, 600);
}

TForm_Acc_AccountCircuit::~TForm_Acc_AccountCircuit() = default;

bool TForm_Acc_AccountCircuit::pShowTurnover(const QVariantMap &request)
{
    vRequest = request;
    vRial = request.value(QStringLiteral("Rial"), true).toBool();
    ComboBox_Code->clear();
    ComboBox_Name->clear();
    for (const QVariant &v : request.value(QStringLiteral("Accounts")).toList()) {
        const QVariantMap account = v.toMap();
        ComboBox_Code->addItem(account.value(QStringLiteral("Code")).toString(),
                               account.value(QStringLiteral("RecNo")));
        ComboBox_Name->addItem(account.value(QStringLiteral("Name")).toString());
    }
    Panel_Account->setVisible(ComboBox_Code->count() > 1);
    for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_ListAccountCircuit->Columns().Items(i);
        if (column->FieldName() == QLatin1String("NameArm"))
            column->SetVisible(request.value(QStringLiteral("Arms")).toBool());
    }
    // Budget-linked accounts: each line's budget mark, changed and stored by users holding its right.
    const bool budget = request.value(QStringLiteral("p_budget")).toBool();
    const bool marks = budget && !fAccessDenied(QString(), BudgetMarkRight);
    CheckBox_showIgnored->setChecked(false);
    CheckBox_showIgnored->setVisible(marks);
    BitBtn_Save->setVisible(marks);
    MyDBGrid_ListAccountCircuit->SetReadOnly(!marks);
    // Row selection allows no cell editing; the marks are the one editable column.
    if (marks)
        MyDBGrid_ListAccountCircuit->SetOptions(
            (MyDBGrid_ListAccountCircuit->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_ListAccountCircuit->Columns().Items(i);
        const bool mark = column->FieldName() == QLatin1String("BudgetReporting");
        column->SetReadOnly(!mark);
        if (mark) {
            column->SetVisible(budget);
            column->SetUseCheckBox(true);
        }
    }
    pBindAmounts();
    return ComboBox_Code->count() > 0 && pCircuit(0);
}

QString fCircuitCall(const QString &function, const QVariantMap &request, int recNo, QVariantList &values)
{
    const QString level = request.value(QStringLiteral("p_level")).toString();
    const Level *found = nullptr;
    for (const Level &l : Levels)
        if (level == QLatin1String(l.key)) found = &l;
    if (!found) return {};
    // Only names written here reach the statement; the request gives values.
    QString sql = QStringLiteral("SELECT %1(?, ?, ?").arg(function);
    values = {Session.CompanyCode, level, request.value(QStringLiteral("p_by_date"), true).toBool()};
    for (const Level &l : Levels) {
        const QString name = QLatin1String(l.restriction);
        const QList<int> list = &l == found ? QList<int>{recNo} : fIntegers(request.value(name).toList());
        if (list.isEmpty()) continue;
        sql += QStringLiteral(", %1 => ?::integer[]").arg(name);
        values << fSqlIntArray(list);
    }
    for (const char *name : FilterArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::integer[]").arg(QLatin1String(name));
            values << fSqlIntArray(fIntegers(request.value(QLatin1String(name)).toList()));
        }
    for (const char *name : TextArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::varchar").arg(QLatin1String(name));
            values << request.value(QLatin1String(name)).toString();
        }
    for (const char *name : NumberArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::integer").arg(QLatin1String(name));
            values << request.value(QLatin1String(name)).toInt();
        }
    for (const char *name : FlagArguments)
        if (request.contains(QLatin1String(name))) {
            sql += QStringLiteral(", %1 => ?::boolean").arg(QLatin1String(name));
            values << request.value(QLatin1String(name)).toBool();
        }
    return sql + u')';
}

QList<QPair<QString, QString>> fVoucherLineColumns()
{
    return {{QStringLiteral("DocumentNo"), QStringLiteral("سند")},
            {QStringLiteral("Row"), QStringLiteral("رديف")},
            {QStringLiteral("AdvertNo"), QStringLiteral("عطف")},
            {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
            {QStringLiteral("DaysNo"), QStringLiteral("شماره روزانه")},
            {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
            {QStringLiteral("NameArm"), QStringLiteral("عنوان شعبه")},
            {QStringLiteral("Des"), QStringLiteral("شرح سند")}};
}

QString fCircuitPrefix(const QString &level)
{
    for (const Level &l : Levels)
        if (level == QLatin1String(l.key)) return QString::fromUtf8(l.prefix);
    return {};
}

bool TForm_Acc_AccountCircuit::pCircuit(int index)
{
    QVariantList values;
    QVariantMap request = vRequest;
    if (!CheckBox_showIgnored->isHidden() && CheckBox_showIgnored->isChecked())
        request.insert(QStringLiteral("p_budget_all"), true);
    const QString sql =
        index < 0 || index >= ComboBox_Code->count()
            ? QString()
            : fCircuitCall(vLedger.function, request, ComboBox_Code->itemData(index).toInt(), values);
    if (sql.isEmpty()) {
        pMsgError(QStringLiteral("سطح گزارش نامعتبر است."));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        fOpenQuery(sql, values);
        vReadMarks.clear();
        if (!BitBtn_Save->isHidden()) {
            QSqlQuery marks = fOpenQuery(QStringLiteral("SELECT DRecNo, BudgetReporting ") + fUserRows() +
                                             QStringLiteral(" AND BudgetReporting IS NOT NULL"),
                                         {Session.CompanyCode, Session.CompanyCode});
            while (marks.next())
                vReadMarks.insert(marks.value(0).toInt(), marks.value(1).toInt());
        }
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return false;
    }
    QApplication::restoreOverrideCursor();
    ComboBox_Code->setCurrentIndex(index);
    ComboBox_Name->setCurrentIndex(index);
    Label_Des->setText(vRequest.value(QStringLiteral("Des")).toString() +
                       fCircuitPrefix(vRequest.value(QStringLiteral("p_level")).toString()) +
                       ComboBox_Code->itemText(index) + QStringLiteral(" - ") +
                       ComboBox_Name->itemText(index));
    CADO_TempAccountCircuit();
    return true;
}

// The ledger's own columns in a list of selected columns.
QString TForm_Acc_AccountCircuit::fOwnColumns() const
{
    QString list;
    for (const auto &column : vLedger.leading + vLedger.trailing)
        list += QStringLiteral(", ") + column.first;
    return list;
}

// The user's rows; the turnover function writes them under the session's own user id.
QString TForm_Acc_AccountCircuit::fUserRows() const
{
    return QStringLiteral(
               "FROM %1 WHERE Company = ? AND UserID = COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)")
        .arg(vLedger.rows);
}

void TForm_Acc_AccountCircuit::CADO_TempAccountCircuit()
{
    MyDBGrid_ListAccountCircuit->ClearFilter();
    ADO_TempAccountCircuit->close();
    ADO_TempAccountCircuit->setSql(QStringLiteral("SELECT * ") + fUserRows(),
                                   {Session.CompanyCode, Session.CompanyCode});
    try {
        ADO_TempAccountCircuit->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    if (CheckBox_DebrisLine->isChecked()) pDebrisLine();
}

bool TForm_Acc_AccountCircuit::pSort(const QString &field, bool descending)
{
    if (vLedger.sortFunction.isEmpty() || !ADO_TempAccountCircuit->isOpen()) return false;
    // Amounts sort by their rials, also when currency is shown.
    const QString column =
        QString(field).remove(QRegularExpression(QStringLiteral("^V(?=(Debtor|Creditor)$)")));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        fOpenQuery(QStringLiteral("SELECT %1(?, ?, ?)").arg(vLedger.sortFunction),
                   {Session.CompanyCode, column, descending});
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return false;
    }
    QApplication::restoreOverrideCursor();
    CADO_TempAccountCircuit();
    return true;
}

bool TForm_Acc_AccountCircuit::BitBtn_SaveClick()
{
    // The marks edited in the list are the user's rows; one statement carries the changed ones to their
    // voucher lines, and the server refuses it whole to a user without the right.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QHash<int, int> changed;
    try {
        ADO_TempAccountCircuit->checkBrowseMode();
        // The lines whose mark the user changed, each with its mark as read.
        QJsonObject read;
        for (int row = 0; row < ADO_TempAccountCircuit->recordCount(); ++row) {
            const QVariant mark = ADO_TempAccountCircuit->valueAt(row, QStringLiteral("BudgetReporting"));
            const int line = ADO_TempAccountCircuit->valueAt(row, QStringLiteral("DRecNo")).toInt();
            if (mark.isNull() || !vReadMarks.contains(line) || vReadMarks.value(line) == mark.toInt()) continue;
            read.insert(QString::number(line), vReadMarks.value(line));
            changed.insert(line, mark.toInt());
        }
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_SaveBudgetMarks(?, ?::jsonb)"),
                   {Session.CompanyCode, QString::fromUtf8(QJsonDocument(read).toJson(QJsonDocument::Compact))});
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        if (fChangedElsewhere(error)) {
            if (fRefusedReadAgain(error)) pCircuit(ComboBox_Code->currentIndex());
        } else {
            pMsgError(QStringLiteral("خطایی رخ داده است"));
        }
        return false;
    }
    vReadMarks.insert(changed);
    QApplication::restoreOverrideCursor();
    pMsgInfo(QStringLiteral("اطلاعات ثبت شد"));
    return true;
}

void TForm_Acc_AccountCircuit::pBindAmounts()
{
    const QString medial = vRial ? QString() : QStringLiteral("V");
    for (int i = 0; i < MyDBGrid_ListAccountCircuit->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_ListAccountCircuit->Columns().Items(i);
        const QString field = column->FieldName().remove(u'V');
        for (const char *amount : {"Debtor", "Creditor", "DebrisDebtor", "DebrisCreditor"})
            if (field == QLatin1String(amount))
                column->SetFieldName(
                    QString(field).insert(field.startsWith(QLatin1String("Debris")) ? 6 : 0, medial));
    }
}

void TForm_Acc_AccountCircuit::pDebrisLine()
{
    Registry::fCallHook(QStringLiteral("TForm_Acc_DebrisLine.CalculateDebrisLine"),
                        {QVariant::fromValue<QObject *>(ADO_TempAccountCircuit), !vRial,
                         QVariant::fromValue<QObject *>(CheckBox_DebrisLine)});
}

bool fVoucherFormClosed()
{
    QList<QWidget *> open;
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->isVisible() && widget->metaObject()->inherits(&TForm_Acc_Document::staticMetaObject))
            open << widget;
    if (open.isEmpty()) return true;
    if (fMsgYesNo(QStringLiteral("صفحه سند حسابداری باز می باشد.\nآیا صفحه سند حسابداری بسته شود؟")) != mrYes)
        return false;
    for (QWidget *form : std::as_const(open))
        form->close();
    return !fFormIsOpen(TForm_Acc_Document::staticMetaObject);
}

void TForm_Acc_AccountCircuit::AclShowDocumentExecute()
{
    if (!ADO_TempAccountCircuit->isOpen() || ADO_TempAccountCircuit->isEmpty()) return;
    const QVariant documentNo = ADO_TempAccountCircuit->value(QStringLiteral("DocumentNo"));
    const QVariant row = ADO_TempAccountCircuit->value(QStringLiteral("Row"));
    if (documentNo.isNull() || !fVoucherFormClosed()) return;
    const QVariant company = ADO_TempAccountCircuit->fieldIndex(QStringLiteral("LineCompany")) >= 0
                                 ? ADO_TempAccountCircuit->value(QStringLiteral("LineCompany"))
                                 : QVariant();
    if (!Registry::fHasHook(vLedger.voucherHook)) return;
    Registry::fCallHook(vLedger.voucherHook,
                        {ADO_TempAccountCircuit->value(QStringLiteral("FiscalYear")).toString(),
                         documentNo.toInt(), row.toInt(), company});
    // The voucher may have been edited or deleted meanwhile.
    if (pCircuit(ComboBox_Code->currentIndex()))
        ADO_TempAccountCircuit->locate({QStringLiteral("DocumentNo"), QStringLiteral("Row")},
                                       {documentNo, row});
}

bool TForm_Acc_AccountCircuit::fOpenExport(int notice)
{
    // Several selected rows print alone, and a filtered list prints its shown rows; the balances then no
    // longer follow from the rows printed and print as 0.
    QList<int> rows;
    bool partial = false;
    try {
        const QList<int> selected = MyDBGrid_ListAccountCircuit->SelectedRows();
        if (selected.size() > 1) {
            for (int r : selected)
                rows << ADO_TempAccountCircuit->valueAt(r, QStringLiteral("AutoNumber")).toInt();
            partial = true;
        } else if (ADO_TempAccountCircuit->isFiltered()) {
            ADO_TempAccountCircuit->fetchAll();
            for (int r = 0; r < ADO_TempAccountCircuit->rowCount(); ++r)
                rows << ADO_TempAccountCircuit->valueAt(r, QStringLiteral("AutoNumber")).toInt();
            partial = true;
        }
        const QString balance = partial ? QStringLiteral("0 * ") : QString();
        ADO_Export->close();
        ADO_Export->setSql(
            QStringLiteral(
                "SELECT DocumentNo, Row, AdvertNo, DocumentDate, DaysNo, NameDocumentSpecies, NameArm, "
                "?::varchar AS Title, CodeMoein, NameMoein, CodeFormal, NameFormal, CodeProject, "
                "NameProject, "
                "CodeCostCenter, NameCostCenter, Des, Debtor, Creditor, VDebtor, VCreditor, Build, "
                "%1DebrisDebtor AS DebrisDebtor, %1DebrisCreditor AS DebrisCreditor, "
                "%1DebrisVDebtor AS DebrisVDebtor, %1DebrisVCreditor AS DebrisVCreditor, DateDetection, "
                "NoDetection, ?::varchar AS Code, ?::varchar AS Name%3 %2 AND (NOT ? OR AutoNumber = ANY "
                "(?::integer[])) AND (? NOT IN (1, 3) OR Debtor <> 0) AND (? NOT IN (2, 3) OR Creditor <> 0) "
                "ORDER BY Seq")
                .arg(balance, fUserRows(), fOwnColumns()),
            {PopupMenu_Print->actions().value(notice) ? PopupMenu_Print->actions().value(notice)->text()
                                                      : QString(),
             ComboBox_Code->currentText(), ComboBox_Name->currentText(), Session.CompanyCode,
             Session.CompanyCode, partial, fSqlIntArray(rows), notice, notice});
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ADO_Export->open();
        QApplication::restoreOverrideCursor();
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        return false;
    }
    return true;
}

QVariantMap TForm_Acc_AccountCircuit::fPrintFields() const
{
    return {{QStringLiteral("Memo_SDate"), vRequest.value(QStringLiteral("p_start_date"))},
            {QStringLiteral("Memo_EDate"), vRequest.value(QStringLiteral("p_end_date"))},
            {QStringLiteral("Memo_SNo"), vRequest.value(QStringLiteral("p_start_no"))},
            {QStringLiteral("Memo_ENo"), vRequest.value(QStringLiteral("p_end_no"))},
            {QStringLiteral("Memo_RecordCount"), ADO_Export->isOpen() ? ADO_Export->recordCount() : 0},
            {QStringLiteral("Memo_Des"), Label_Des->text()},
            {QStringLiteral("Memo_DesDoc"),
             MyDBGrid_ListAccountCircuit->Columns().Items(4 + vLedger.leading.size())->FieldName()}};
}

void TForm_Acc_AccountCircuit::AclPrintingExecute()
{
    PopupMenu_Print->setProperty("mode", 1);
    PopupMenu_Print->popup(QCursor::pos());
}

void TForm_Acc_AccountCircuit::pPrint(int mode, int notice)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    if (notice > 0)
        pControlUsers(this, TOperationType::OpPrintReport, 0, QString(), QString(),
                      QStringLiteral("گزارش چاپ گردش حساب ها"));
    if (!fOpenExport(notice)) return;
    static const char *const names[] = {"Rep_Acc_AccountCircuit", "Rep_Acc_AccCirDebtor",
                                        "Rep_Acc_AccCirCreditor", "Rep_Acc_AccCir"};
    QString form = QLatin1String(names[qBound(0, notice, 3)]) + (vRial ? QString() : QStringLiteral("EN"));
    if (vRequest.value(QStringLiteral("Groups")).toBool())
        form.replace(QStringLiteral("Rep_Acc_"), QStringLiteral("Rep_Acc_New"));
    if (notice == 0 && !vPrintForm.isEmpty()) form = vPrintForm;
    pReportQuery(mode, form, windowTitle(), *ADO_Export);
}

void TForm_Acc_AccountCircuit::AcExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    pControlUsers(this, TOperationType::OpExcellRepor, 0, QString(), QString(),
                  QStringLiteral("گزارش اکسل گردش حساب ها"));
    if (!fOpenExport(0)) return;
    const QString medial = vRial ? QString() : QStringLiteral("V");
    const QList<QPair<QString, QString>> columns{
        {QStringLiteral("DocumentNo"), QStringLiteral("سند")},
        {QStringLiteral("Row"), QStringLiteral("ردیف")},
        {QStringLiteral("AdvertNo"), QStringLiteral("عطف")},
        {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ")},
        {QStringLiteral("DaysNo"), QStringLiteral("روزانه")},
        {QStringLiteral("Des"), QStringLiteral("شرح سند")},
        {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
        {QStringLiteral("NameArm"), QStringLiteral("عنوان شعبه")},
        {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
        {QStringLiteral("NameMoein"), QStringLiteral("نام معین")},
        {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضیلی")},
        {QStringLiteral("NameFormal"), QStringLiteral("عنوان تفضیلی")},
        {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
        {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")},
        {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز")},
        {QStringLiteral("NameCostCenter"), QStringLiteral("عنوان مرکز")},
        {medial + QStringLiteral("Debtor"), QStringLiteral("گردش بدهکار")},
        {medial + QStringLiteral("Creditor"), QStringLiteral("گردش بستانکار")},
        {QStringLiteral("Debris") + medial + QStringLiteral("Debtor"), QStringLiteral("مانده بدهکار")},
        {QStringLiteral("Debris") + medial + QStringLiteral("Creditor"), QStringLiteral("مانده بستانکار")},
        {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
        {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")},
        {QStringLiteral("Build"), QStringLiteral("تهيه شده در")}};
    MyDBGrid_Export->Columns().Clear();
    for (const auto &[field, caption] : vLedger.leading + columns + vLedger.trailing) {
        TColumn *column = MyDBGrid_Export->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
    }
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_Export, MyDBGrid_Export, QStringLiteral("گردش  حساب"),
                           QStringLiteral("گردش  حساب"));
    form->show();
}

QVariantMap fAccountCircuitPrintFields()
{
    return shownForm ? shownForm->fPrintFields() : QVariantMap();
}

void pRegisterAccountCircuit()
{
    Registry::pRegisterFormClass<TForm_Acc_AccountCircuit>("TForm_Acc_AccountCircuit");
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_AccountCircuit.ShowTurnover"),
                            [](const QVariantList &arguments) {
                                TForm_Acc_AccountCircuit form(QApplication::activeWindow());
                                if (form.pShowTurnover(arguments.value(0).toMap())) form.exec();
                                return QVariant();
                            });
}
