#include "decrees/Unit_Fee_FiatList.h"
#include "decrees/Unit_Fee_DefineFiat.h"
#include "decrees/Unit_Fee_DefineFiatData.h"
#include "decrees/Unit_Fee_FiatAmounts.h"
#include "decrees/Unit_Fee_FiatListData.h"
#include "decrees/Unit_Fee_FiatRounding.h"
#include "items/Unit_Fee_Items.h"
#include "personnel/Unit_Fee_DocChanges.h"
#include "personnel/Unit_Fee_DocChangesData.h"
#include "reports/Unit_Fee_Main.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "formula/Formula.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolBar>

namespace {
const QString FiatReport = QStringLiteral("Rep_Fee_FiatList");
const QString ContractReport = QStringLiteral("Rep_Fee_Contact");
const QString GroupReport = QStringLiteral("Rep_Fee_PrintFiatGroup");

QString fJson(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}
} // namespace

TForm_Fee_FiatList::TForm_Fee_FiatList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_FiatList"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Filter =
        fCombo(this, "ComboBox_Filter",
               {QStringLiteral("همه پرسنل"), QStringLiteral("پرسنل فعال"), QStringLiteral("پرسنل غير فعال")});
    ComboBox_Filter->setCurrentIndex(1);
    ComboBox_Fiat =
        fCombo(this, "ComboBox_Fiat",
               {QStringLiteral("همه احکام"), QStringLiteral("احکام سال جاري"), QStringLiteral("آخرين حکم")});
    ComboBox_Fiat->setCurrentIndex(2);
    cbViewApplied = new QCheckBox(QStringLiteral("نمايش تاييد شده ها"), this);
    cbViewApplied->setObjectName(QStringLiteral("cbViewApplied"));
    const auto lookup = [this](const char *name, const KeyNames &choices) {
        QComboBox *box = fCombo(this, name);
        box->addItem(QString(), QVariant());
        for (const auto &[key, title] : choices)
            box->addItem(title, key);
        return box;
    };
    DBLookup_Insurance = lookup("DBLookup_Insurance", fFeeInsuranceChoices());
    DBLookup_Employee = lookup("DBLookup_Employee", fFeeEmploymentTypeChoices());
    DBLookup_Costcenter = lookup("DBLookup_Costcenter", fFeeCostCenterChoices());
    cbAllFiat = new QCheckBox(QStringLiteral("همه احکام"), this);
    cbAllFiat->setObjectName(QStringLiteral("cbAllFiat"));
    ADO_DefinePersonelOnly = new DataSet(this);
    ADO_DefineFiat = new DataSet(this);
    ADO_Print = new DataSet(this);
    MyDBGrid_PersonelList = fListGrid(ADO_DefinePersonelOnly,
                                      {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                                       {QStringLiteral("FirstName"), QStringLiteral("نام")},
                                       {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي")},
                                       {QStringLiteral("EmployeeName"), QStringLiteral("نوع قرارداد")},
                                       {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                                       {QStringLiteral("NameInsurance"), QStringLiteral("نوع بيمه")}},
                                      this);
    MyDBGrid_PersonelList->setObjectName(QStringLiteral("MyDBGrid_PersonelList"));
    MyDBGrid_PersonelList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_List = fListGrid(ADO_DefineFiat,
                              {{QStringLiteral("FiatCode"), QStringLiteral("شماره حکم")},
                               {QStringLiteral("ExportDate"), QStringLiteral("تاريخ صدور")},
                               {QStringLiteral("ExecuteDate"), QStringLiteral("تاريخ اجرا")},
                               {QStringLiteral("ExpDate"), QStringLiteral("تاريخ اعتبار")},
                               {QStringLiteral("UserName"), QStringLiteral("صادر کننده")},
                               {QStringLiteral("UnitName"), QStringLiteral("واحد سازمانی")},
                               {QStringLiteral("PostName"), QStringLiteral("پست سازمانی")},
                               {QStringLiteral("SumFiats"), QStringLiteral("جمع مبالغ حکم")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    ADO_FiatModification = new DataSet(this);
    MyDBGrid_Modifications = fModificationsGrid(ADO_FiatModification, this);
    MyDBGrid_Modifications->hide();
    Form_DefineFiat = new TForm_Fee_DefineFiat(this);

    AclNew = fFiatAction(this, "AclNew", QStringLiteral("حکم جديد"), Qt::CTRL | Qt::Key_Insert,
                         [this] { pOpenFiat(1); });
    AclEdit =
        fFiatAction(this, "AclEdit", QStringLiteral("ويرايش حکم"), Qt::Key_F3, [this] { pOpenFiat(2); });
    AclView = fFiatAction(this, "AclView", QStringLiteral("نمايش اطلاعات"), Qt::CTRL | Qt::Key_V,
                          [this] { pOpenFiat(0); });
    AclDelete = fFiatAction(this, "AclDelete", QStringLiteral("حذف حکم"), Qt::CTRL | Qt::Key_Delete,
                            [this] { pDeleteFiat(); });
    AclOkFiat = fFiatAction(this, "AclOkFiat", QStringLiteral("تاييد حکم"), {}, [this] { pApprove(); });
    AclGroupIssue =
        fFiatAction(this, "AclGroupIssue", QStringLiteral("حکم گروهي"), {}, [this] { pAskGroupIssue(); });
    AclGroupFormula = fFiatAction(this, "AclGroupFormula", QStringLiteral("فرمول گروهي"), {},
                                  [this] { pAskGroupFormula(); });
    AclGroupDelete = fFiatAction(this, "AclGroupDelete", QStringLiteral("حذف گروهي"), {}, [this] {
        const QStringList persons = fMarkedPersons();
        if (persons.isEmpty()) {
            pMsgError(QStringLiteral("پرسنلی برای محاسبه انتخاب نشده است."));
            return;
        }
        if (fMsgDelete() == mrYes) fGroupDelete(persons);
    });
    AclPrinting =
        fFiatAction(this, "AclPrinting", QStringLiteral("چاپ"), {}, [this] { pPrint(ListPrint::Print); });
    AclPrintPreview = fFiatAction(this, "AclPrintPreview", QStringLiteral("نمايش"), Qt::CTRL | Qt::Key_P,
                                  [this] { pPrint(ListPrint::Preview); });
    AclPrintSetup = fFiatAction(this, "AclPrintSetup", QStringLiteral("طراحي"), Qt::CTRL | Qt::Key_D,
                                [this] { pPrint(ListPrint::Design); });
    // Each print button prints the decree; its menu offers the decree, the standard contract and the
    // group print of the marked persons.
    for (auto [action, kind] :
         {std::pair{AclPrinting, ListPrint::Print}, std::pair{AclPrintPreview, ListPrint::Preview},
          std::pair{AclPrintSetup, ListPrint::Design}}) {
        auto *menu = new QMenu(this);
        menu->addAction(QStringLiteral("اطلاعات حکم"), this,
                        [this, kind] { pPrint(kind, FiatPrint::Decree); });
        menu->addAction(QStringLiteral("قرارداد استاندارد"), this,
                        [this, kind] { pPrint(kind, FiatPrint::Contract); });
        menu->addAction(QStringLiteral("حکم گروهی"), this, [this, kind] { pPrint(kind, FiatPrint::Group); });
        action->setMenu(menu);
    }
    ADO_Export = new DataSet(this);
    MyDBGrid_Export = nullptr;
    AclExportTo = fFiatAction(this, "AclExportTo", QStringLiteral("خروجي به"), {}, [this] {
        const QString title = windowTitle().trimmed();
        if (!fExcelExportAllowed(this, title)) return;
        try {
            pFillExport();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
        pExportList(this, ADO_Export, MyDBGrid_Export, title, title);
    });
    AclExit = fFiatAction(this, "AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { reject(); });

    const auto refilter = [this] {
        pSetPersons();
        ADO_DefinePersonelOnly->close();
        ADO_DefinePersonelOnly->open();
        pReadFiats();
    };
    connect(ComboBox_Filter, &QComboBox::activated, this, refilter);
    connect(cbViewApplied, &QCheckBox::toggled, this, refilter);
    for (QComboBox *box : {DBLookup_Insurance, DBLookup_Employee, DBLookup_Costcenter})
        connect(box, &QComboBox::activated, this, refilter);
    // Ticked, it clears the three boxes and is unticked again by the list it shows.
    connect(cbAllFiat, &QCheckBox::toggled, this, [this, refilter](bool all) {
        if (!all) return;
        for (QComboBox *box : {DBLookup_Insurance, DBLookup_Employee, DBLookup_Costcenter})
            box->setCurrentIndex(0);
        const QSignalBlocker blocker(cbAllFiat);
        cbAllFiat->setChecked(false);
        refilter();
    });
    connect(ComboBox_Fiat, &QComboBox::activated, this, [this] { pReadFiats(); });
    connect(ADO_DefinePersonelOnly, &DataSet::currentChanged, this, [this] { pReadFiats(); });
    connect(ADO_DefineFiat, &DataSet::currentChanged, this, [this] { pLock(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclView, AclDelete, AclOkFiat, AclGroupIssue, AclGroupFormula,
                         AclGroupDelete, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});
    // The filters on a bar of their own, under the commands.
    auto *filters = new QToolBar(this);
    filters->addWidget(new QLabel(QStringLiteral("نمايش پرسنل :"), this));
    filters->addWidget(ComboBox_Filter);
    filters->addWidget(new QLabel(QStringLiteral("نمايش احکام :"), this));
    filters->addWidget(ComboBox_Fiat);
    cbViewAppliedAction = filters->addWidget(cbViewApplied);
    filters->addWidget(new QLabel(QStringLiteral("نوع بیمه :"), this));
    filters->addWidget(DBLookup_Insurance);
    filters->addWidget(new QLabel(QStringLiteral("نوع استخدامي :"), this));
    filters->addWidget(DBLookup_Employee);
    filters->addWidget(new QLabel(QStringLiteral("مرکز هزینه :"), this));
    filters->addWidget(DBLookup_Costcenter);
    filters->addWidget(cbAllFiat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(filters);
    layout->addWidget(MyDBGrid_PersonelList, 1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_List, 2);
    lists->addWidget(MyDBGrid_Modifications, 1);
    layout->addLayout(lists, 1);
    resize(1200, 680);
}

TForm_Fee_FiatList::~TForm_Fee_FiatList() = default;

void TForm_Fee_FiatList::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    setWindowTitle(fDraft() ? QStringLiteral(" ليست پیشنویس های حکم")
                            : QStringLiteral(" ليست حکم هاي کارگزينی"));
    AclOkFiat->setVisible(fDraft());
    cbViewAppliedAction->setVisible(fDraft());
    MyDBGrid_Modifications->setVisible(fDraft());
    // Each person with the employment type and insurance of its latest decree (draft in the draft list).
    pSetPersons();
    try {
        ADO_DefinePersonelOnly->close();
        ADO_DefinePersonelOnly->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadFiats();
}

void TForm_Fee_FiatList::pReadFiats()
{
    const QString person = ADO_DefinePersonelOnly->isEmpty()
                               ? QString()
                               : ADO_DefinePersonelOnly->value(QStringLiteral("PersonelCode")).toString();
    pSetFeeFiats(*ADO_DefineFiat, fDraft(), person, static_cast<FiatShow>(ComboBox_Fiat->currentIndex()));
    try {
        ADO_DefineFiat->close();
        ADO_DefineFiat->open();
        if (!ADO_DefineFiat->isEmpty()) ADO_DefineFiat->setRecNo(ADO_DefineFiat->recordCount());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    if (fDraft()) pReadModifications(person);
    pLock();
}

// The person's file values at the year's end that differ from its latest draft.
void TForm_Fee_FiatList::pReadModifications(const QString &person)
{
    pSetFeeFileChanges(*ADO_FiatModification, person.isEmpty() ? QStringLiteral("0") : person,
                       Session.FiscalYearEnd, false);
    try {
        ADO_FiatModification->close();
        ADO_FiatModification->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Fee_FiatList::pLock()
{
    const bool person = !ADO_DefinePersonelOnly->isEmpty();
    const bool row = !ADO_DefineFiat->isEmpty();
    QString use;
    if (row)
        use = fFeeFiatUse(fDraft(), ADO_DefineFiat->value(QStringLiteral("PersonelCode")),
                          ADO_DefineFiat->value(QStringLiteral("FiatCode")));
    AclNew->setEnabled(person && !(fDraft() && cbViewApplied->isChecked()));
    for (QAction *a : {AclView, AclDelete})
        a->setEnabled(row);
    // The group print needs only marked persons.
    for (QAction *a : {AclPrinting, AclPrintPreview, AclPrintSetup})
        a->setEnabled(person);
    AclEdit->setEnabled(row);
    AclOkFiat->setEnabled(row && fDraft() && use.isEmpty());
    for (QAction *a : {AclGroupIssue, AclGroupFormula, AclGroupDelete})
        a->setEnabled(person);
}

void TForm_Fee_FiatList::pSetPersons()
{
    pSetFeeFiatPersons(*ADO_DefinePersonelOnly, fDraft(),
                       {.state = ComboBox_Filter->currentIndex(),
                        .withFiatOnly = fDraft() && cbViewApplied->isChecked(),
                        .insurance = DBLookup_Insurance->currentData(),
                        .employee = DBLookup_Employee->currentData(),
                        .costCenter = DBLookup_Costcenter->currentData()});
}

QStringList TForm_Fee_FiatList::fMarkedPersons() const
{
    QStringList persons;
    if (ADO_DefinePersonelOnly->isEmpty()) return persons;
    const QModelIndexList rows = MyDBGrid_PersonelList->selectionModel()
                                     ? MyDBGrid_PersonelList->selectionModel()->selectedRows()
                                     : QModelIndexList();
    for (const QModelIndex &index : rows)
        persons << ADO_DefinePersonelOnly->valueAt(index.row(), QStringLiteral("PersonelCode")).toString();
    if (persons.isEmpty())
        persons << ADO_DefinePersonelOnly->value(QStringLiteral("PersonelCode")).toString();
    persons.removeDuplicates();
    return persons;
}

void TForm_Fee_FiatList::pOpenFiat(int mode)
{
    if (ADO_DefinePersonelOnly->isEmpty()) return;
    if (mode == 1 && (fAccessDenied(QStringLiteral("ايجاد"), RightFiatNew) || !fHasDecreeItems())) return;
    if (mode == 2 && fAccessDenied(QStringLiteral("ويرايش"), RightFiatEdit)) return;
    // Showing a decree is the print's right.
    if (mode == 0 && fAccessDenied(QStringLiteral("نمايش اطلاعات"), ReportRight::Print)) return;
    if (mode != 1 && ADO_DefineFiat->isEmpty()) return;
    const QString person = ADO_DefinePersonelOnly->value(QStringLiteral("PersonelCode")).toString();
    const int fiat = mode == 1 ? 0 : ADO_DefineFiat->value(QStringLiteral("FiatCode")).toInt();
    Form_DefineFiat->pLoad(fDraft(), person, fiat, mode == 0);
    // A new draft is proposed from the earliest change waiting for it.
    if (mode == 1 && fDraft() && ADO_FiatModification->isOpen() && !ADO_FiatModification->isEmpty())
        Form_DefineFiat->pProposeExecuteDate(
            ADO_FiatModification->valueAt(0, QStringLiteral("BaseDate")).toString());
    if (fShowFormModal(*Form_DefineFiat) != QDialog::Accepted) return;
    // The person's latest decree gives the list its type and insurance, which the save may have changed.
    try {
        ADO_DefinePersonelOnly->close();
        ADO_DefinePersonelOnly->open();
        ADO_DefinePersonelOnly->locate({QStringLiteral("PersonelCode")}, {person});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pReadFiats();
    ADO_DefineFiat->locate({QStringLiteral("FiatCode")}, {Form_DefineFiat->vSavedFiat});
    pLock();
}

void TForm_Fee_FiatList::pDeleteFiat()
{
    if (ADO_DefineFiat->isEmpty() || fAccessDenied(QStringLiteral("حذف"), RightFiatDelete)) return;
    const QString use = fFeeFiatUse(fDraft(), ADO_DefineFiat->value(QStringLiteral("PersonelCode")),
                                    ADO_DefineFiat->value(QStringLiteral("FiatCode")));
    if (!use.isEmpty()) {
        pMsgError(use);
        return;
    }
    if (fMsgDelete() != mrYes) return;
    try {
        if (const QString refused =
                fFeeDeleteFiat(fDraft(), ADO_DefineFiat->value(QStringLiteral("PersonelCode")),
                               ADO_DefineFiat->value(QStringLiteral("FiatCode")));
            !refused.isEmpty()) {
            pMsgError(refused);
            return;
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadFiats();
    pBalloonStatus(8);
}

void TForm_Fee_FiatList::pApprove()
{
    if (!fDraft() || ADO_DefineFiat->isEmpty() || fAccessDenied(QStringLiteral("تایید"), RightFiatApprove))
        return;
    try {
        pFeeApproveFiat(ADO_DefineFiat->value(QStringLiteral("PersonelCode")),
                        ADO_DefineFiat->value(QStringLiteral("FiatCode")));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pLock();
    pBalloonDone(QStringLiteral("تایید حکم"));
}

// The refused persons of a group run, each with its reason; the run's message only when none was.
bool TForm_Fee_FiatList::fShowRefused(const std::vector<QVariantList> &rows, const QString &done)
{
    QStringList refused;
    for (const QVariantList &row : rows)
        if (row.size() > 2 && !row.at(2).toString().isEmpty())
            refused << QStringLiteral("پرسنل %1: %2").arg(row.at(0).toString(), row.at(2).toString());
    pReadFiats();
    if (!refused.isEmpty()) {
        pMsgError(refused.join(u'\n'));
        return false;
    }
    pMsgInfo(done);
    return true;
}

// The formula items of each person's latest decree recomputed by the salary evaluator for the new
// execution date, from the latest decree's amounts; nullopt (told) when an item the year coefficient
// affects has no coefficient for the year.
std::optional<QJsonArray> TForm_Fee_FiatList::fGroupAmounts(const QStringList &persons,
                                                            const QString &executeDate)
{
    struct Person
    {
        int employee = 0;
        int insurance = 0;
        formula::ValueTable values;
    };
    QMap<QString, Person> decrees;
    std::vector<QVariantList> rows;
    const SqlStatement latest = fFeeLatestFiatAmounts(persons);
    if (!fRunWithProgress(this, latest.sql, latest.values, &rows)) return std::nullopt;
    for (const QVariantList &q : rows) {
        Person &person = decrees[q.at(0).toString()];
        person.employee = q.at(1).toInt();
        person.insurance = q.at(2).toInt();
        if (!q.at(3).isNull())
            person.values.values.insert(QLatin1Char('@') + q.at(3).toString(),
                                        Exact(Money::fromText(q.at(4).toString()).value_or(Money())));
    }
    // The formula items (input kinds 6 and 11) of each type and insurance, by their settings in force.
    QHash<QPair<int, int>, QList<FiatItemRule>> rules;
    rows.clear();
    const SqlStatement formulas = fFeeGroupFormulaItems(persons, executeDate);
    if (!fRunWithProgress(this, formulas.sql, formulas.values, &rows)) return std::nullopt;
    for (const QVariantList &q : rows)
        rules[{q.at(0).toInt(), q.at(1).toInt()}].append(
            {q.at(2).toString(), fFormulaTokens(q.at(3).toString()), fFormulaTokens(q.at(4).toString()),
             q.at(5).toInt() == 1});
    // The year's coefficients, a row an insurance.
    QHash<int, Decimal> coefs;
    for (const auto &[insurance, text] : fFeeFiatYearCoefs(executeDate.left(4).toInt()))
        if (const auto coef = Decimal::fromText(text)) coefs.insert(insurance, *coef);
    QJsonArray amounts;
    for (auto it = decrees.begin(); it != decrees.end(); ++it) {
        const std::optional<Exact> coef = coefs.contains(it->insurance)
                                              ? std::optional<Exact>(Exact(coefs.value(it->insurance)))
                                              : std::nullopt;
        QList<FiatComputed> computed;
        if (!fComputeFiatAmounts(rules.value({it->employee, it->insurance}), it->values, coef, &computed)) {
            pYearCoefMissing(executeDate.left(4));
            return std::nullopt;
        }
        for (const FiatComputed &item : computed)
            amounts.append(QJsonObject{
                {"personelcode", it.key()}, {"itemname", item.name}, {"amount", item.amount.toString()}});
    }
    return amounts;
}

bool TForm_Fee_FiatList::fGroupIssue(const QStringList &persons, const QString &exportDate,
                                     const QString &executeDate, const QString &expDate)
{
    if (persons.isEmpty()) return false;
    std::optional<QJsonArray> amounts;
    try {
        amounts = fGroupAmounts(persons, executeDate);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    if (!amounts) return false;
    std::vector<QVariantList> rows;
    const SqlStatement issue =
        fFeeFiatGroupIssue(fDraft(), exportDate, executeDate, expDate, persons, fJson(*amounts));
    if (!fRunWithProgress(this, issue.sql, issue.values, &rows)) return false;
    return fShowRefused(rows, QStringLiteral("برای پرسنل انتخابی حکم جدید صادر شد."));
}

bool TForm_Fee_FiatList::fGroupDelete(const QStringList &persons)
{
    if (persons.isEmpty()) return false;
    // Each person's latest decree (draft) goes.
    QJsonArray rows;
    for (const FeeFiatKey &fiat : fFeeLatestFiats(fDraft(), persons))
        rows.append(QJsonObject{{"personelcode", fiat.person}, {"fiatcode", fiat.fiat}});
    std::vector<QVariantList> refused;
    const SqlStatement remove = fFeeDeleteFiats(fDraft(), fJson(rows));
    if (!fRunWithProgress(this, remove.sql, remove.values, &refused)) return false;
    return fShowRefused(refused, QStringLiteral("حکم های پرسنل انتخابی حذف شد."));
}

// The formula is read by the salary evaluator with the usual precedence; only decree items ("P" and a code),
// numbers, operators and parentheses pass, and it never reaches SQL: the amounts go to the server as values.
bool TForm_Fee_FiatList::fGroupFormula(const QStringList &persons, const QString &item,
                                       const QString &formulaText)
{
    if (persons.isEmpty()) {
        pMsgError(QStringLiteral("پرسنلی برای محاسبه انتخاب نشده است."));
        return false;
    }
    formula::Error error;
    const std::optional<formula::Formula> parsed = formula::Formula::parse(formulaText, &error);
    static const QRegularExpression itemName(QStringLiteral("^P[0-9]+$"));
    if (!parsed) {
        pMsgError(QStringLiteral("فرمول محاسباتی معتبر نیست: ") + error.message);
        return false;
    }
    for (const QString &name : parsed->names())
        if (!itemName.match(name).hasMatch()) {
            pMsgError(QStringLiteral("فرمول محاسباتی معتبر نیست: ") + name);
            return false;
        }
    if (!formulaText.contains(QRegularExpression(QStringLiteral("^[P0-9+\\-*/(). ]+$")))) {
        pMsgError(QStringLiteral("فرمول محاسباتی معتبر نیست."));
        return false;
    }
    // Each person's latest decree (draft) with its amounts, in one read.
    QMap<QString, QPair<int, formula::ValueTable>> decrees;
    for (const FeeFiatAmount &row : fFeeLatestFiatItemAmounts(fDraft(), persons)) {
        auto &decree = decrees[row.person];
        decree.first = row.fiat;
        if (!row.item.isNull())
            decree.second.values.insert(row.item.toString(),
                                        Exact(Money::fromText(row.amount).value_or(Money())));
    }
    QJsonArray rows;
    for (auto it = decrees.begin(); it != decrees.end(); ++it) {
        // An item the decree has no amount for counts 0.
        for (const QString &name : parsed->names())
            if (!it->second.values.contains(name)) it->second.values.insert(name, Exact(Money()));
        const std::optional<Exact> value = parsed->evaluate(it->second, &error);
        if (!value) {
            pMsgError(QStringLiteral("پرسنل %1: %2").arg(it.key(), error.message));
            return false;
        }
        rows.append(QJsonObject{{"personelcode", it.key()},
                                {"fiatcode", it->first},
                                {"amount", fRoundHalfAway(*value).toString()}});
    }
    std::vector<QVariantList> refused;
    const SqlStatement set = fFeeFiatSetItem(fDraft(), item, fJson(rows));
    if (!fRunWithProgress(this, set.sql, set.values, &refused)) return false;
    return fShowRefused(refused, QStringLiteral("محاسبه مبلغ آیتم انتخابی انجام شد."));
}

bool TForm_Fee_FiatList::fHasDecreeItems() const
{
    if (fFeeHasDecreeItems()) return true;
    pMsgError(QStringLiteral("در سیستم هیچگونه آیتم حکمی تعریف نشده !") + QStringLiteral("\n\n    ") +
              QStringLiteral("ابتدا آیتم های حکمی خود را در قسمت عوامل حقوقی تعریف کنید ."));
    return false;
}

void TForm_Fee_FiatList::pAskGroupIssue()
{
    if (!fHasDecreeItems()) return;
    QDialog ask(this);
    ask.setObjectName(QStringLiteral("Form_Fee_FiatGroup"));
    ask.setWindowTitle(QStringLiteral("صدور حکم گروهي"));
    ask.setLayoutDirection(Qt::RightToLeft);
    auto *form = new QFormLayout(&ask);
    const auto date = [&ask](const QString &text) {
        auto *edit = new TMyEdit(&ask);
        edit->SetEditMode(edShamsiDate);
        edit->SetDateMode(dmYear4Digit);
        edit->setText(text);
        return edit;
    };
    TMyEdit *exportDate = date(Session.TodaySolar);
    TMyEdit *executeDate = date(Session.FiscalYearStart);
    TMyEdit *expDate = date(Session.FiscalYearEnd);
    form->addRow(QStringLiteral("تاريـخ صـدور:"), exportDate);
    form->addRow(QStringLiteral("تــاريـخ اجـرا:"), executeDate);
    form->addRow(QStringLiteral("تـاريـخ اعتبار:"), expDate);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("کپي احکام"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, &ask, [&] {
        const auto inYear = [](const QString &d) {
            return d >= Session.FiscalYearStart && d <= Session.FiscalYearEnd;
        };
        if (!exportDate->CheckDate())
            pMsgError(QStringLiteral("تاریخ صدور را وارد کنید."));
        else if (!executeDate->CheckDate())
            pMsgError(QStringLiteral("تاریخ اجرا را وارد کنید."));
        else if (!inYear(executeDate->text()))
            pMsgError(QStringLiteral("تاریخ اجرا باید در محدوده سال مالی باشد."));
        else if (!expDate->CheckDate())
            pMsgError(QStringLiteral("تاریخ اعتبار را وارد کنید."));
        else if (!inYear(expDate->text()))
            pMsgError(QStringLiteral("تاریخ اعتبار باید در محدوده سال مالی باشد."));
        else
            ask.accept();
    });
    if (fShowFormModal(ask) == QDialog::Accepted)
        fGroupIssue(fMarkedPersons(), exportDate->text(), executeDate->text(), expDate->text());
}

void TForm_Fee_FiatList::pAskGroupFormula()
{
    QDialog ask(this);
    ask.setObjectName(QStringLiteral("Form_Fee_FiatFormula"));
    ask.setWindowTitle(QStringLiteral("فرمول حکم گروهي"));
    ask.setLayoutDirection(Qt::RightToLeft);
    auto *form = new QFormLayout(&ask);
    QComboBox *items = fCombo(&ask, "ComboBox_Behoof");
    for (const auto &[key, title] : fFeeDecreeItemChoices())
        items->addItem(title + QStringLiteral(" (") + key.toString() + u')', key);
    auto *text = new TMyEdit(&ask);
    text->setLayoutDirection(Qt::LeftToRight);
    text->setPlaceholderText(QStringLiteral("Example = P100*10/100"));
    form->addRow(QStringLiteral("عنوان عامل :"), items);
    form->addRow(QStringLiteral("فرمول محاسباتي :"), text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("محاسبه"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    if (fShowFormModal(ask) == QDialog::Accepted && items->currentIndex() >= 0)
        fGroupFormula(fMarkedPersons(), items->currentData().toString(), text->text().trimmed());
}

void TForm_Fee_FiatList::pPrint(ListPrint kind, FiatPrint layout)
{
    if (kind == ListPrint::Design && fAccessDenied(QStringLiteral("طراحي"), RightFiatPrintDesign)) return;
    // The decree shown, or each marked person's latest decree (draft) for the group print.
    QJsonArray fiats;
    if (layout != FiatPrint::Group) {
        if (!ADO_DefineFiat->isEmpty())
            fiats.append(QJsonObject{
                {"personelcode", ADO_DefineFiat->value(QStringLiteral("PersonelCode")).toString()},
                {"fiatcode", ADO_DefineFiat->value(QStringLiteral("FiatCode")).toInt()}});
    } else if (const QStringList persons = fMarkedPersons(); !persons.isEmpty()) {
        for (const FeeFiatKey &fiat : fFeeLatestFiats(fDraft(), persons))
            fiats.append(QJsonObject{{"personelcode", fiat.person}, {"fiatcode", fiat.fiat}});
    }
    if (fiats.isEmpty()) {
        pMsgError(QStringLiteral("حکمی برای گزارشگیری وجود ندارد ."));
        return;
    }
    // The decree's header and the print's personnel-file values on every row of its amounts, for the
    // template's one dataset.
    pSetFeeFiatPrint(*ADO_Print, fDraft(), fJson(fiats));
    try {
        ADO_Print->close();
        ADO_Print->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    // The decree's and contract's fills read the decree shown by its key.
    const FeePrintRequest request(
        layout == FiatPrint::Group
            ? QVariantMap()
            : QVariantMap{
                  {QStringLiteral("PersonelCode"), ADO_DefineFiat->value(QStringLiteral("PersonelCode"))},
                  {QStringLiteral("FiatCode"), ADO_DefineFiat->value(QStringLiteral("FiatCode"))},
                  {QStringLiteral("Draft"), fDraft()}});
    // The decree's employment type may name its own template for the decree and the group print (of the
    // decree shown, else of the first printed).
    QString templateFile;
    if (layout != FiatPrint::Contract) {
        const QJsonObject shown =
            ADO_DefineFiat->isEmpty()
                ? fiats.first().toObject()
                : QJsonObject{
                      {"personelcode", ADO_DefineFiat->value(QStringLiteral("PersonelCode")).toString()},
                      {"fiatcode", ADO_DefineFiat->value(QStringLiteral("FiatCode")).toInt()}};
        try {
            templateFile = fFeeFiatTemplateFile(
                fDraft(), shown.value(QStringLiteral("personelcode")).toString(),
                shown.value(QStringLiteral("fiatcode")).toInt(), layout == FiatPrint::Group);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
    }
    pPrintList(this, kind,
               layout == FiatPrint::Contract ? ContractReport
               : layout == FiatPrint::Group  ? GroupReport
                                             : FiatReport,
               *ADO_Print, nullptr, templateFile);
}

void TForm_Fee_FiatList::pFillExport()
{
    // The decree items by their column names, which the item table's own pattern keeps to "P" and digits;
    // each name is checked again before it names a column.
    static const QRegularExpression itemName(QStringLiteral("^P[0-9]+$"));
    QList<QPair<QString, QString>> columns{{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنلي")},
                                           {QStringLiteral("FirstName"), QStringLiteral("نام")},
                                           {QStringLiteral("LastName"), QStringLiteral("نام خانوادگي")},
                                           {QStringLiteral("FiatCode"), QStringLiteral("شماره حکم")},
                                           {QStringLiteral("ExportDate"), QStringLiteral("تاريخ صدور")},
                                           {QStringLiteral("ExecuteDate"), QStringLiteral("تاريخ اجرا")},
                                           {QStringLiteral("ExpDate"), QStringLiteral("تاريخ اعتبار")},
                                           {QStringLiteral("UserName"), QStringLiteral("صادر کننده")},
                                           {QStringLiteral("EmployeeName"), QStringLiteral("نوع قرارداد")},
                                           {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                                           {QStringLiteral("NameInsurance"), QStringLiteral("نوع بيمه")},
                                           {QStringLiteral("FiatValue"), QStringLiteral("تعداد اولاد")},
                                           {QStringLiteral("UnitName"), QStringLiteral("واحد سازمانی")},
                                           {QStringLiteral("PostName"), QStringLiteral("پست سازمانی")}};
    QStringList names;
    for (const auto &[key, title] : fFeeDecreeItemChoices()) {
        const QString name = key.toString();
        if (!itemName.match(name).hasMatch()) continue;
        names << name;
        columns.append({name, title});
    }
    columns.append({QStringLiteral("SumFiats"), QStringLiteral("جمع مبالغ حکم")});
    pOpenFeeFiatExport(*ADO_Export, ComboBox_Filter->currentIndex(), names);
    delete MyDBGrid_Export;
    MyDBGrid_Export = fListGrid(ADO_Export, columns, this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    MyDBGrid_Export->hide();
}
