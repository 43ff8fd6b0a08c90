#include "vouchers/Unit_Acc_DocumentLines.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_DocumentLinesData.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>
#include <QVBoxLayout>

const QString UnknownCodeHint =
    QStringLiteral("این کد در فهرست نیست یا فعال نیست؛ کد را درست کنید یا با F7 از فهرست انتخاب کنید.");

namespace {
// The columns a copy from the line above takes with each field.
const QHash<QString, QString> CopyGroups = {
    {"codemoein",
     "NameGroup, NameTotal, EssenceAccount, ListFormal, IsDetection, CodeMoein, NameMoein, RNMoein, "
     "RNGroupMoein"},
    {"codeformal",
     "CodeFormal, StateFormal, NameFormal, RNOther, RNPersona, RNCompany, RNCredibility, "
     "RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, RNGroupFormal"},
    {"codecostcenter", "CodeCostCenter, NameCostCenter, RNCostcenter, RNGroupCostFormal, DRNArm, NameArm"},
    {"codeproject", "CodeProject, NameProject, RNProject, RNGroupProjectFormal"},
    {"codevaluta", "CodeValuta, NameValuta, RNValuta"},
    {"des", "Des"},
    {"debtor", "Debtor"},
    {"creditor", "Creditor"},
    {"curequalrate", "CurEqualRate"},
    {"vdebtor", "VDebtor"},
    {"vcreditor", "VCreditor"},
    {"datedetection", "DateDetection"},
    {"nodetection", "NoDetection"}};

// The amount typed on one side empties the other.
const QHash<QString, QString> OtherSide = {
    {"debtor", "Creditor"}, {"creditor", "Debtor"}, {"vdebtor", "VCreditor"}, {"vcreditor", "VDebtor"}};

bool fZero(const QVariant &v)
{
    return Money::fromText(v.toString()).value_or(Money()).isZero();
}

Money fMoney(const QVariant &v)
{
    return Money::fromText(v.toString()).value_or(Money());
}

} // namespace

QString fListFormal(const QString &tokens)
{
    QString list = tokens;
    for (const char *t : {"{4}", "{5}", "{8}"})
        list.remove(QLatin1String(t));
    list.replace(QStringLiteral("}{"), QStringLiteral(","));
    list.remove(u'{').remove(u'}');
    list = list.trimmed();
    return list.isEmpty() ? QStringLiteral("0") : list;
}

QString fFormalReference(int kind)
{
    for (const auto &k : fAccLineFormalKinds())
        if (k.first == kind) return k.second;
    return {};
}

QStringList fEditableLineFields(const VoucherLineState &line, int species, bool branches)
{
    QStringList fields{QStringLiteral("CodeMoein")};
    if (fListFormal(line.ListFormal) != QLatin1String("0")) fields << QStringLiteral("CodeFormal");
    if (line.MoeinKnown) {
        if (line.ListFormal.contains(QLatin1String("{4}"))) fields << QStringLiteral("CodeCostCenter");
        if (line.ListFormal.contains(QLatin1String("{5}"))) fields << QStringLiteral("CodeProject");
        fields << QStringLiteral("Des");
        if (line.ListFormal.contains(QLatin1String("{8}"))) fields << QStringLiteral("CodeValuta");
    }
    if (line.CreditorZero) fields << QStringLiteral("Debtor");
    if (line.DebtorZero) fields << QStringLiteral("Creditor");
    if (line.ValutaKnown && species != 116) {
        fields << QStringLiteral("CurEqualRate");
        if (line.VCreditorZero) fields << QStringLiteral("VDebtor");
        if (line.VDebtorZero) fields << QStringLiteral("VCreditor");
    }
    if (line.IsDetection) fields << QStringLiteral("DateDetection") << QStringLiteral("NoDetection");
    if (branches) fields << QStringLiteral("NameArm");
    return fields;
}

TAcc_DocumentLines::TAcc_DocumentLines(QObject *parent) : DataSet(parent) {}

int TAcc_DocumentLines::fCurrentKey() const
{
    return isEmpty() ? 0 : value(QStringLiteral("AutoNumber")).toInt();
}

void TAcc_DocumentLines::pRefresh()
{
    if (!isOpen()) {
        const SqlStatement source = fAccLinesSource(vStaging);
        setSql(source.sql, source.values);
        open();
    } else {
        pReOpenDataSet(*this, QStringLiteral("AutoNumber"));
    }
    Q_EMIT linesChanged();
}

bool TAcc_DocumentLines::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid()) return DataSet::setData(index, value, role);
    const QString field = fieldNames().value(index.column());
    if (vNumericCodes) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
        static const QHash<QString, QString> Refusals = {
            {QStringLiteral("codemoein"), QStringLiteral("کد معین را بصورت عددی وارد نمایید")},
            {QStringLiteral("codeformal"), QStringLiteral("کد تفضیلی را بصورت عددی وارد نمایید")},
            {QStringLiteral("codecostcenter"), QStringLiteral("کد مرکز مسئولیت را بصورت عددی وارد نمایید")},
            {QStringLiteral("codeproject"), QStringLiteral("کد مرکز فعالیت را بصورت عددی وارد نمایید")}};
        const QString refusal = Refusals.value(field.toLower());
        if (!refusal.isEmpty() && !digits.match(value.toString().trimmed()).hasMatch()) {
            if (state() != State::Browse) cancel();
            pMsgError(refusal);
            return false;
        }
    }
    try {
        pSetCell(field, value);
        return true;
    } catch (const SqlError &e) {
        if (state() != State::Browse) cancel();
        pMsgSqlError(e);
        return false;
    }
}

void TAcc_DocumentLines::pSetCell(const QString &field, const QVariant &typed)
{
    QVariant v = typed;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) v = QVariant();
    setValue(field, v);
    post();
    const int key = fCurrentKey();
    // Any cell written makes the line one the save rewrites.
    pAccLineMarkChanged(vStaging, key);
    const QString f = field.toLower();
    if (OtherSide.contains(f) && !fZero(v)) pAccLineZero(vStaging, OtherSide.value(f), key);
    pLookup(f, key);
    if (vCurrency && QStringList{"debtor", "creditor", "curequalrate", "vdebtor", "vcreditor"}.contains(f))
        pAccLineCurrencyAmounts(vStaging, key);
    pAccLineTidy(vStaging, key);
    pRefresh();
}

void TAcc_DocumentLines::pLookup(const QString &field, int key)
{
    if (field == QLatin1String("codemoein")) {
        pAccLineLookupMoein(vStaging, vChart.Moein, vChart.Total, vChart.Group, key);
    } else if (field == QLatin1String("codeformal")) {
        // The kinds the Moein allows, or the kind the line already has.
        const std::optional<AccLineFormalState> row = fAccLineFormalState(vStaging, key);
        if (!row) return;
        const bool hasKind = !row->StateFormal.isNull() && !row->NameFormal.isEmpty();
        const QString kinds = hasKind ? row->StateFormal.toString() : fListFormal(row->ListFormal);
        const QList<int> found = fAccLineFormalMatches(vStaging, vChart.Formals, key, kinds);
        int chosen = found.value(0);
        if (found.size() > 1 && !hasKind && vChooseFormal) chosen = vChooseFormal(found);
        pAccLineSetFormal(vStaging, vChart.Formals, key, chosen);
    } else if (field == QLatin1String("codecostcenter")) {
        pAccLineLookupCostCenter(vStaging, vChart.CostCenter, key);
        // The branch assigned to the cost centre, matched by the cost centre's key.
        if (vBranches && !vChart.ArmCostCenters.isEmpty())
            pAccLineArmOfCostCenter(vStaging, vChart.ArmCostCenters, key);
    } else if (field == QLatin1String("codeproject")) {
        pAccLineLookupProject(vStaging, vChart.Project, key);
    } else if (field == QLatin1String("codevaluta")) {
        pAccLineLookupValuta(vStaging, vChart.Valuta, key);
    }
}

void TAcc_DocumentLines::pDetailDocument(const QString &operation, int recNo)
{
    if (operation.contains(QLatin1String("{DelTemp}"))) pAccLinesDropStaged();
    if (operation.contains(QLatin1String("{Fetch}"))) pAccLinesFetchVoucher(recNo);
}

int TAcc_DocumentLines::fRowNo() const
{
    return fAccLinesNextRow(vStaging);
}

void TAcc_DocumentLines::pAppendLine()
{
    const int key = fAccLineInsert(vStaging, fRowNo(), vBranches, vArm);
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

void TAcc_DocumentLines::pInsertLine()
{
    if (isEmpty()) return pAppendLine();
    const int row = value(QStringLiteral("Row")).toInt();
    pAccLinesShiftRows(vStaging, row, 1);
    const int key = fAccLineInsert(vStaging, row + 1, vBranches, vArm);
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

void TAcc_DocumentLines::pDeleteLine()
{
    if (isEmpty()) return;
    const int row = value(QStringLiteral("Row")).toInt();
    pAccLineDelete(vStaging, fCurrentKey());
    pAccLinesShiftRows(vStaging, row, -1);
    pRefresh();
}

void TAcc_DocumentLines::pMoveLine(int step)
{
    const int pos = recNo() + step;
    if (isEmpty() || pos < 1 || pos > recordCount()) return;
    const int key = fCurrentKey();
    const QVariant row = value(QStringLiteral("Row"));
    const QVariant otherKey = valueAt(pos - 1, QStringLiteral("AutoNumber"));
    const QVariant otherRow = valueAt(pos - 1, QStringLiteral("Row"));
    pAccLineSetRow(vStaging, otherKey.toInt(), row);
    pAccLineSetRow(vStaging, key, otherRow);
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

void TAcc_DocumentLines::pCopyFromAbove(const QString &field)
{
    const QString columns = CopyGroups.value(field.toLower());
    if (columns.isEmpty() || isEmpty() || recNo() < 2) return;
    const int key = fCurrentKey();
    const QString f = field.toLower();
    if (OtherSide.contains(f)) pAccLineZero(vStaging, OtherSide.value(f), key);
    pAccLineCopyAbove(vStaging, columns, key);
    pRefresh();
}

void TAcc_DocumentLines::pCopyLineFromAbove()
{
    // One statement for the whole line: copied field by field, each amount would clear its other side
    // again (the credit's copy wiping the debit just copied).
    QStringList columns;
    for (const QString &field : fLineColumnFields())
        if (const QString group = CopyGroups.value(field.toLower()); !group.isEmpty()) columns << group;
    if (columns.isEmpty() || isEmpty() || recNo() < 2) return;
    pAccLineCopyAbove(vStaging, columns.join(QStringLiteral(", ")), fCurrentKey());
    pRefresh();
}

void TAcc_DocumentLines::pSwapSides(const QString &field)
{
    const QString f = field.toLower();
    if (!OtherSide.contains(f) || isEmpty()) return;
    const QString to = OtherSide.value(f);
    pAccLineSwapSide(vStaging, f, to, fCurrentKey());
    pRefresh();
}

void TAcc_DocumentLines::pSwapSidesOf(const QList<int> &rows)
{
    QList<int> keys;
    for (int row : rows)
        keys << valueAt(row, QStringLiteral("AutoNumber")).toInt();
    if (keys.isEmpty()) return;
    pAccLinesSwapSides(vStaging, keys);
    pRefresh();
}

const QStringList &TAcc_DocumentLines::fCopiedColumns()
{
    static const QStringList columns = [] {
        QStringList c{"NameGroup",
                      "NameTotal",
                      "CodeMoein",
                      "NameMoein",
                      "RNMoein",
                      "RNGroupMoein",
                      "ListFormal",
                      "EssenceAccount",
                      "IsDetection",
                      "CodeFormal",
                      "NameFormal",
                      "StateFormal",
                      "RNGroupFormal",
                      "CodeCostCenter",
                      "NameCostCenter",
                      "RNCostcenter",
                      "RNGroupCostFormal",
                      "CodeProject",
                      "NameProject",
                      "RNProject",
                      "RNGroupProjectFormal",
                      "Des",
                      "Debtor",
                      "Creditor",
                      "CodeValuta",
                      "NameValuta",
                      "RNValuta",
                      "CurEqualRate",
                      "VDebtor",
                      "VCreditor",
                      "DateDetection",
                      "NoDetection",
                      "DRNArm",
                      "NameArm"};
        for (const auto &k : fAccLineFormalKinds())
            c << k.second;
        return c;
    }();
    return columns;
}

QList<QVariantList> TAcc_DocumentLines::fCopyLines(const QList<int> &rows) const
{
    QList<int> chosen = rows;
    if (chosen.isEmpty() && !isEmpty()) chosen << recNo() - 1;
    QList<QVariantList> copied;
    for (int row : std::as_const(chosen)) {
        QVariantList values;
        for (const QString &c : fCopiedColumns())
            values << valueAt(row, c);
        copied << values;
    }
    return copied;
}

void TAcc_DocumentLines::pPasteLines(const QList<QVariantList> &copied)
{
    if (copied.isEmpty()) return;
    int pos = isEmpty() ? 1 : recNo();
    int key = 0;
    for (const QVariantList &line : copied) {
        key = pos <= recordCount() ? valueAt(pos - 1, QStringLiteral("AutoNumber")).toInt()
                                   : fAccLineInsert(vStaging, fRowNo(), false, 0);
        pAccLineWrite(vStaging, fCopiedColumns(), key, line);
        ++pos;
    }
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

QStringList fEditableLineFields(const DataSet &lines, int species, bool branches, bool currency)
{
    if (lines.isEmpty()) return {QStringLiteral("CodeMoein")};
    VoucherLineState line;
    line.ListFormal = lines.value(QStringLiteral("ListFormal")).toString();
    line.MoeinKnown = !lines.value(QStringLiteral("NameMoein")).toString().isEmpty();
    line.ValutaKnown = !lines.value(QStringLiteral("NameValuta")).toString().isEmpty();
    line.DebtorZero = fZero(lines.value(QStringLiteral("Debtor")));
    line.CreditorZero = fZero(lines.value(QStringLiteral("Creditor")));
    line.VDebtorZero = fZero(lines.value(QStringLiteral("VDebtor")));
    line.VCreditorZero = fZero(lines.value(QStringLiteral("VCreditor")));
    line.IsDetection = lines.value(QStringLiteral("IsDetection")).toInt() == 1;
    QStringList fields = fEditableLineFields(line, species, branches);
    if (!currency)
        for (const char *c : {"CodeValuta", "CurEqualRate", "VDebtor", "VCreditor"})
            fields.removeAll(QLatin1String(c));
    return fields;
}

QStringList TAcc_DocumentLines::fEditableFields() const
{
    return fEditableLineFields(*this, vSpecies, vBranches, vCurrency);
}

VoucherTotals TAcc_DocumentLines::fTotals() const
{
    const int decimals = Session.BaseCurrencyDecimals > 0 ? 3 : 0;
    const QVariantList q = fAccLinesTotals(vStaging, decimals);
    VoucherTotals totals;
    if (!q.isEmpty()) totals = {fMoney(q.at(0)), fMoney(q.at(1)), fMoney(q.at(2)), fMoney(q.at(3))};
    return totals;
}

VoucherLineFooter::VoucherLineFooter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_Footer"));
    Label_Names = new QLabel(this);
    Label_Names->setObjectName(QStringLiteral("Label_Names"));
    Label_Names->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label_Names);
    auto *routes = new QHBoxLayout;
    for (const char *caption : {"گروه تفضیلی:", "گروه مرکز مسئولیت:", "گروه فعالیت:", "گروه معین : "}) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        auto *box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        label->setBuddy(box);
        routes->addWidget(label);
        routes->addWidget(box, 1);
        Label_Routes << label;
        Edit_Routes << box;
    }
    for (int i = 0; i < Edit_Routes.size(); ++i)
        Edit_Routes.at(i)->setObjectName(QStringLiteral("MyEdit_Route%1").arg(i + 1));
    layout->addLayout(routes);
}

void VoucherLineFooter::pShow(const TAcc_DocumentLines &lines)
{
    const bool any = lines.isOpen() && !lines.isEmpty();
    const auto value = [&](const char *field) {
        return any ? lines.value(QLatin1String(field)).toString() : QString();
    };
    QStringList parts;
    if (any)
        for (const auto &[caption, field] :
             {std::pair{"گروه :", "NameGroup"}, std::pair{"کل :", "NameTotal"},
              std::pair{"معين :", "NameMoein"}, std::pair{"تفضيلي :", "NameFormal"},
              std::pair{"مرکز مسئوليت :", "NameCostCenter"}, std::pair{"فعالیت:", "NameProject"},
              std::pair{"ارز :", "NameValuta"}})
            parts << QString::fromUtf8(caption) + QLatin1Char(' ') + value(field);
    Label_Names->setText(parts.join(QStringLiteral("   ")));
    Label_Names->setToolTip(Label_Names->text());
    const bool paths = lines.vChart.GroupPaths;
    const QStringList texts =
        paths
            ? QStringList{fAccRouter(value("RNGroupFormal")), fAccRouter(value("RNGroupCostFormal")),
                          fAccRouter(value("RNGroupProjectFormal")), fAccRouterAccount(value("RNGroupMoein"))}
            : QStringList(4);
    for (int i = 0; i < Edit_Routes.size(); ++i) {
        Label_Routes.at(i)->setVisible(paths);
        Edit_Routes.at(i)->setVisible(paths);
        Edit_Routes.at(i)->setText(texts.at(i));
        Edit_Routes.at(i)->setCursorPosition(0);
        Edit_Routes.at(i)->setToolTip(texts.at(i));
    }
}

void pShowLineState(TMyDBGrid *grid, VoucherLineFooter *footer, const TAcc_DocumentLines &lines, bool editing)
{
    const QStringList editable = lines.isOpen() ? lines.fEditableFields() : QStringList();
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn *c = grid->Columns()[i];
        c->SetReadOnly(!editing || !editable.contains(c->FieldName(), Qt::CaseInsensitive));
    }
    footer->pShow(lines);
}

VoucherLineTools fAddLineTools(const VoucherActionFactory &add, QAction *ok, TAcc_DocumentLines *const &lines,
                               TMyDBGrid *const &grid, QList<QVariantList> &held,
                               const std::function<bool()> &editing)
{
    VoucherLineTools tools;
    tools.Insert = add("AclInsert", QStringLiteral("سطر جديد"), [&lines] { lines->pInsertLine(); }, {});
    tools.Delete = add("AclDel", QStringLiteral("حذف سطر"),
                       [&lines] {
                           lines->pDeleteLine();
                           if (lines->isEmpty()) lines->pAppendLine();
                       },
                       {});
    QAction *up = add(
        "Up", QStringLiteral("انتقال به رديف بالا"), [&lines] { lines->pMoveLine(-1); },
        QKeySequence(Qt::CTRL | Qt::Key_U));
    QAction *down = add(
        "Down", QStringLiteral("انتقال به رديف پايين"), [&lines] { lines->pMoveLine(1); },
        QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction *copyColumn = add(
        "AcCopyColume", QStringLiteral("کپي کردن ستون بالا"),
        [&lines, &grid] { lines->pCopyFromAbove(grid->SelectedField()); }, QKeySequence(Qt::Key_F4));
    QAction *copyRow = add(
        "AclCopyRow", QStringLiteral("کپي سطر بالا"), [&lines] { lines->pCopyLineFromAbove(); },
        QKeySequence(Qt::Key_F5));
    QAction *swap = add(
        "AclChangeColumn", QStringLiteral("جابجايي بدهکار و بستانکار"),
        [&lines, &grid] {
            const QList<int> rows = grid->SelectedRows();
            if (rows.size() > 1)
                lines->pSwapSidesOf(rows);
            else
                lines->pSwapSides(grid->SelectedField());
        },
        QKeySequence(Qt::Key_F6));
    add(
        "AclCopyRows", QStringLiteral("نگهداری سطرها"),
        [&lines, &grid, &held] { held = lines->fCopyLines(grid->SelectedRows()); },
        QKeySequence(Qt::ALT | Qt::Key_C));
    add(
        "AclPastRows", QStringLiteral("درج سطرهای نگهداری شده"),
        [&lines, &held, editing] {
            if (editing() && !held.isEmpty()) lines->pPasteLines(held);
        },
        QKeySequence(Qt::ALT | Qt::Key_V));
    for (QAction *a : {up, down, copyColumn, copyRow, swap})
        QObject::connect(ok, &QAction::changed, a, [a, ok] { a->setEnabled(ok->isEnabled()); });
    return tools;
}

QString fPickLineCell(QWidget *owner, TAcc_DocumentLines &lines, TMyDBGrid &grid, const QString &moeinPopup)
{
    if (lines.isEmpty()) return {};
    const QString name = grid.Columns()[grid.SelectedIndex()]->FieldName();
    if (!lines.fEditableFields().contains(name)) return {};
    struct Picker
    {
        QString table, title, code, codeTitle, nameField, nameTitle, term, popup;
        QVariantList values;
    };
    Picker p;
    if (name == QLatin1String("CodeMoein"))
        p = {lines.vChart.Moein,        "ليست حسابهاي معین", "CodeMoein", "کد", "NameMoein", "عنوان",
             fAccLineActiveCondition(), moeinPopup,          {}};
    else if (name == QLatin1String("CodeFormal")) {
        const SqlStatement term =
            fAccLineFormalsCondition(fListFormal(lines.value(QStringLiteral("ListFormal")).toString()));
        p = {lines.vChart.Formals, "لیست تفضیلی", "CodeFormal", "کد", "NameFormal", "عنوان", term.sql, {},
             term.values};
    } else if (name == QLatin1String("CodeCostCenter"))
        p = {lines.vChart.CostCenter,
             "لیست مراکز مسئولیت",
             "CodeCostCenter",
             "کد مراکز",
             "NameCostCenter",
             "عنوان",
             fAccLineActiveCondition(),
             {},
             {}};
    else if (name == QLatin1String("CodeProject"))
        p = {lines.vChart.Project,
             "لیست فعالیت",
             "CodeProject",
             "کد",
             "NameProject",
             "عنوان",
             fAccLineActiveCondition(),
             {},
             {}};
    else if (name == QLatin1String("Des"))
        p = {"Tbl_Main_StandardDes",
             "لیست شرح های استاندارد",
             "Description",
             "شرح",
             "DesName",
             "عنوان",
             fAccLineDescriptionsCondition(),
             "Main.StandardDes",
             {}};
    else if (name == QLatin1String("CodeValuta"))
        p = {lines.vChart.Valuta,
             "لیست ارزها",
             "CodeFormal",
             "کد",
             "NameValuta",
             "عنوان",
             fAccLineActiveCondition(),
             {},
             {}};
    else if (name == QLatin1String("NameArm")) {
        const SqlStatement term = fAccLineArmPickerTerm();
        p = {"Tbl_Main_DefineArm", "لیست شعب", "CodeArm", "کد", "NameArm", "عنوان", term.sql, {},
             term.values};
    } else
        return {};
    TForm_MultiList list(owner);
    if (!p.popup.isEmpty()) list.pPopupForm(p.popup);
    list.FormInit(p.table, p.title, p.code, p.codeTitle, p.nameField, p.nameTitle, p.term, p.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return {};
    DataSet &row = *list.ADO_MultiList;
    row.setRecNo(chosen.first());
    if (name == QLatin1String("CodeFormal")) {
        // The account picked, even when another kind shares its code.
        const int key = row.value(QStringLiteral("RecNo")).toInt();
        auto choose = std::exchange(lines.vChooseFormal, [key](const QList<int> &) { return key; });
        lines.pSetCell(name, row.value(p.code));
        lines.vChooseFormal = choose;
    } else if (name == QLatin1String("NameArm")) {
        lines.pSetCell(QStringLiteral("DRNArm"), row.value(QStringLiteral("RecNo")));
        lines.pSetCell(QStringLiteral("NameArm"), row.value(QStringLiteral("NameArm")));
    } else {
        lines.pSetCell(name, row.value(p.code));
    }
    return name;
}

namespace {
// The columns of the lines grid: field, title, width, with a picker.
struct LineColumn
{
    const char *field;
    const char *title;
    int width;
    bool picker;
};
const LineColumn LineColumns[] = {{"Row", "رديف", 40, false},
                                  {"CodeMoein", "معين", 90, true},
                                  {"CodeFormal", "تفضيلي", 90, true},
                                  {"CodeCostCenter", "مرکز مسئوليت", 90, true},
                                  {"CodeProject", "فعالیت", 80, true},
                                  {"Des", "توضيحات", 260, true},
                                  {"Debtor", "بدهکار", 120, false},
                                  {"Creditor", "بستانکار", 120, false},
                                  {"CodeValuta", "ارز", 60, true},
                                  {"CurEqualRate", "نرخ برابری ارز", 90, false},
                                  {"VDebtor", "بدهکار(ارزي)", 100, false},
                                  {"VCreditor", "بستانکار(ارزي)", 100, false},
                                  {"DateDetection", "تاريخ پيگيري", 80, false},
                                  {"NoDetection", "شماره پيگيري", 80, false},
                                  {"NameArm", "شعبه", 100, true}};
} // namespace

const QStringList &fLineColumnFields()
{
    static const QStringList fields = [] {
        QStringList list;
        for (const LineColumn &c : LineColumns)
            list << QLatin1String(c.field);
        return list;
    }();
    return fields;
}

void pAddLineColumns(TMyDBGrid *grid)
{
    for (const LineColumn &c : LineColumns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
        if (c.picker) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        const QString f = QLatin1String(c.field);
        if (f == QLatin1String("Debtor") || f == QLatin1String("Creditor")) {
            column->SetUseSaparator(true);
            column->SetLenDeci(Session.BaseCurrencyDecimals > 0 ? 3 : 0);
        } else if (f.startsWith(QLatin1String("V"))) {
            column->SetUseSaparator(true);
            column->SetLenDeci(4);
        } else if (f == QLatin1String("CurEqualRate")) {
            column->SetUseSaparator(true);
            column->SetLenDeci(2);
        }
    }
}

void pShowLineColumns(TMyDBGrid *grid, bool currency, bool detection, bool branches)
{
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn *c = grid->Columns()[i];
        const QString f = c->FieldName();
        if (QStringList{"CodeValuta", "CurEqualRate", "VDebtor", "VCreditor"}.contains(f))
            c->SetVisible(currency);
        if (QStringList{"DateDetection", "NoDetection"}.contains(f)) c->SetVisible(detection);
        if (f == QLatin1String("NameArm")) c->SetVisible(branches);
    }
}

VoucherLineEntry::VoucherLineEntry(QWidget *owner, TAcc_DocumentLines *lines, TMyDBGrid *grid,
                                   std::function<bool()> editing, const QString &moeinPopup)
    : QObject(owner), vOwner(owner), vLines(lines), vGrid(grid), vEditing(std::move(editing)),
      vMoeinPopup(moeinPopup)
{
    lines->vChooseFormal = [this](const QList<int> &keys) { return fChooseFormal(keys); };
    grid->installEventFilter(this);
    connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // At once, the grid having closed the editor: a move left for later would let keys typed
                // meanwhile land in the cell just left.
                if (hint == QAbstractItemDelegate::SubmitModelCache) pRunJump();
            });
    connect(grid, &TMyDBGrid::OnEditButtonClick, this, [this] { pPick(); });
}

void VoucherLineEntry::pRunJump()
{
    if (!vEditing()) return;
    pManageJump();
    // The cell's editor is gone with the focus it held: the next key must reach the grid again.
    vGrid->setFocus();
}

void VoucherLineEntry::pManageJump()
{
    DataSet &lines = *vLines;
    if (lines.isEmpty()) return;
    lines.checkBrowseMode();
    const int current = std::max(vGrid->SelectedIndex(), 0);
    auto fieldOf = [this](int column) { return vGrid->Columns()[column]->FieldName(); };
    const QString field = fieldOf(current);
    static const QHash<QString, QString> Names = {{"CodeMoein", "NameMoein"},
                                                  {"CodeFormal", "NameFormal"},
                                                  {"CodeCostCenter", "NameCostCenter"},
                                                  {"CodeProject", "NameProject"},
                                                  {"CodeValuta", "NameValuta"}};
    if (Names.contains(field) && lines.value(Names.value(field)).toString().isEmpty()) {
        // Staying put without a word left the user to learn of a mistyped code only at the save.
        if (!lines.value(field).toString().trimmed().isEmpty()) {
            const QModelIndex cell = vGrid->currentIndex();
            const QRect rect = vGrid->visualRect(cell);
            QToolTip::showText(vGrid->viewport()->mapToGlobal(rect.bottomLeft()), UnknownCodeHint,
                               vGrid->viewport(), rect);
        }
        return;
    }
    const QStringList editable = vLines->fEditableFields();
    auto columnOf = [&](const QString &name) {
        for (int i = 0; i < vGrid->Columns().Count(); ++i)
            if (fieldOf(i) == name) return i;
        return -1;
    };
    if (field == QLatin1String("Des")) {
        const int essence = lines.value(QStringLiteral("EssenceAccount")).toInt();
        const QString to = (essence == 0 || essence == 1 || essence == 3) ? QStringLiteral("Debtor")
                                                                          : QStringLiteral("Creditor");
        if (editable.contains(to)) return vGrid->SetSelectedIndex(columnOf(to));
    }
    for (int i = current + 1; i < vGrid->Columns().Count(); ++i) {
        TColumn *c = vGrid->Columns()[i];
        if (c->Visible() && editable.contains(c->FieldName())) return vGrid->SetSelectedIndex(i);
    }
    if (lines.recNo() == lines.recordCount())
        vLines->pAppendLine();
    else
        lines.next();
    vGrid->SetSelectedIndex(columnOf(QStringLiteral("CodeMoein")));
}

void VoucherLineEntry::pPick()
{
    if (!vEditing()) return;
    if (fPickLineCell(vOwner, *vLines, *vGrid, vMoeinPopup) == QLatin1String("Des")) pManageJump();
}

int VoucherLineEntry::fChooseFormal(const QList<int> &keys) const
{
    TForm_MultiList list(vOwner);
    const SqlStatement among = fAccLineFormalsAmongCondition(keys);
    list.FormInit(vLines->vChart.Formals, QStringLiteral("لیست تفضیلی"), QStringLiteral("CodeFormal"),
                  QStringLiteral("کد"), QStringLiteral("NameFormal"), QStringLiteral("عنوان"), among.sql,
                  among.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return 0;
    list.ADO_MultiList->setRecNo(chosen.first());
    return list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
}

void VoucherLineEntry::pJumpOnEnter(QWidget *from, const QList<QWidget *> &to)
{
    vJumps.insert(from, to);
    from->installEventFilter(this);
}

bool VoucherLineEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (vJumps.contains(watched) && event->type() == QEvent::KeyPress && vEditing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (QWidget *next : vJumps.value(watched))
                if (!next->isHidden()) {
                    fSetFocus(next);
                    return true;
                }
        }
    }
    if (watched == vGrid && event->type() == QEvent::KeyPress && vEditing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // An open cell editor takes its own Enter: it is written and the move follows its closing
        // (pRunJump); the Enter it passes on to the grid is not a second one.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // (The grid counts as its own ancestor: only a cell editor inside it holds the move back.)
            QWidget *focus = QApplication::focusWidget();
            if (focus == vGrid || !vGrid->isAncestorOf(focus)) pManageJump();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
