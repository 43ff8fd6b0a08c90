#include "specials/Unit_Clr_DetailDocumentSpecial.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Notifier.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Clr_DefaultSpecialValue.h"
#include "specials/Unit_Clr_DetailDocumentSpecialData.h"
#include "specials/Unit_Clr_Specials.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int RowWhole = 1;
constexpr int RowReal = 2;
constexpr int RowDate = 3;
constexpr int RowText = 4;
constexpr int RowLogical = 5;
constexpr int RowComputed = 6;
constexpr int RowUnit = 7;
const QString RowEmptyDate = QStringLiteral("    /  /  ");

// Formulas read the window's boxes: an empty box counts 0, a logical one 1 when ticked.
class BoxValues : public formula::Resolver
{
public:
    explicit BoxValues(const std::vector<QPair<int, QWidget *>> &boxes) : boxes(boxes) {}
    std::optional<Exact> value(const QString &name) const override
    {
        if (!name.startsWith(QLatin1String("@SP"))) return std::nullopt;
        const int recNo = name.mid(3).toInt();
        for (const auto &[special, box] : boxes) {
            if (special != recNo) continue;
            if (auto *check = qobject_cast<QCheckBox *>(box))
                return Exact(Decimal::fromText(check->isChecked() ? u"1" : u"0").value());
            const QString text = static_cast<TMyEdit *>(box)->text().remove(u',').trimmed();
            const auto number = Decimal::fromText(text.isEmpty() ? QStringLiteral("0") : text);
            if (!number) return std::nullopt;
            return Exact(*number);
        }
        return std::nullopt;
    }

private:
    const std::vector<QPair<int, QWidget *>> &boxes;
};
} // namespace

TForm_Clr_DetailDocumentSpecial::TForm_Clr_DetailDocumentSpecial(QWidget *parent, bool singleRow)
    : QDialog(parent), vSingleRow(singleRow)
{
    setObjectName(singleRow ? QStringLiteral("Form_Clr_DetailDocumentSpecial_SingleRow1")
                            : QStringLiteral("Form_Clr_DetailDocumentSpecial"));
    setWindowTitle(QStringLiteral("ثبت ویژگی های کالا"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_DetailSpecial = new DataSet(this);
    MyDBGrid_DetailSpecial = fListGrid(ADO_DetailSpecial, {}, this);
    MyDBGrid_DetailSpecial->setObjectName(QStringLiteral("MyDBGrid_DetailSpecial"));
    MyDBGrid_DetailSpecial->SetShowFilterBar(true);
    MyDBGrid_DetailSpecial->installEventFilter(this);
    connect(MyDBGrid_DetailSpecial, &QAbstractItemView::clicked, this, [this] {
        if (MyDBGrid_DetailSpecial->SelectedField().compare(QLatin1String("Selected"), Qt::CaseInsensitive) ==
            0)
            pToggleSelected();
    });
    connect(ADO_DetailSpecial, &DataSet::currentChanged, this, [this] {
        if (!vEditing) pShowSet();
    });
    vValueList = new TForm_Clr_DefaultSpecialValue(this);

    const auto add = [this](const char *name, const QString &caption, const QKeySequence &key,
                            void (TForm_Clr_DetailDocumentSpecial::*slot)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    AclNew = add("AclNew", QStringLiteral("افزودن"), QKeySequence(Qt::CTRL | Qt::Key_N),
                 &TForm_Clr_DetailDocumentSpecial::AclNewExecute);
    AclOk =
        add("AclOk", QStringLiteral("تایید"), QKeySequence(), &TForm_Clr_DetailDocumentSpecial::AclOkExecute);
    AclEdit = add("AclEdit", QStringLiteral("ویرایش"), QKeySequence(Qt::CTRL | Qt::Key_E),
                  &TForm_Clr_DetailDocumentSpecial::AclEditExecute);
    AclUndo = add("AclUndo", QStringLiteral("لغو"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                  &TForm_Clr_DetailDocumentSpecial::AclUndoExecute);
    AclDelete = add("AclDelete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_D),
                    &TForm_Clr_DetailDocumentSpecial::AclDeleteExecute);
    AclDeleteAll =
        add("AclDeleteAll", QStringLiteral("حذف همه"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D),
            &TForm_Clr_DetailDocumentSpecial::AclDeleteAllExecute);
    AclGroupInsert = add("AclGroupInsert", QStringLiteral("ورود مقادیر به صورت گروهی"), QKeySequence(),
                         &TForm_Clr_DetailDocumentSpecial::AclGroupInsertExecute);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setObjectName(QStringLiteral("AclExit"));
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);

    BitBtn_OkAndPost = new QPushButton(QStringLiteral("تایید"), this);
    BitBtn_OkAndPost->setObjectName(QStringLiteral("BitBtn_OkAndPost"));
    connect(BitBtn_OkAndPost, &QPushButton::clicked, this, [this] { BitBtn_OkAndPostClick(); });
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));

    Panel_Boxes = new QWidget;
    auto *boxesArea = new QScrollArea(this);
    boxesArea->setWidgetResizable(true);
    boxesArea->setWidget(Panel_Boxes);
    boxesArea->setMinimumWidth(260);
    ScrollBox_Fixed = new QScrollArea(this);
    ScrollBox_Fixed->setWidgetResizable(true);
    Panel_Actions = new QWidget(this);
    auto *actions = new QVBoxLayout(Panel_Actions);
    for (QAction *action : {AclNew, AclOk, AclEdit, AclUndo, AclDelete, AclDeleteAll, AclGroupInsert}) {
        auto *button = new QToolButton(Panel_Actions);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        actions->addWidget(button);
    }
    actions->addStretch();

    Panel_GroupInsert = new QGroupBox(this);
    Panel_GroupInsert->setObjectName(QStringLiteral("Panel_GroupInsert"));
    GroupBox_Letters = new QGroupBox(QStringLiteral("حــــروف ثـــابت"), Panel_GroupInsert);
    MyEdit_Letters = new TMyEdit(GroupBox_Letters);
    MyEdit_Letters->setObjectName(QStringLiteral("MyEdit_Letters"));
    RadioButton_First = new QRadioButton(QStringLiteral("درج در ابتدای شماره"), GroupBox_Letters);
    RadioButton_Last = new QRadioButton(QStringLiteral("درج در انتهای شماره"), GroupBox_Letters);
    RadioButton_Only = new QRadioButton(QStringLiteral("فقط حروف ثابت"), GroupBox_Letters);
    RadioButton_First->setChecked(true);
    auto *letters = new QVBoxLayout(GroupBox_Letters);
    for (QWidget *w : {static_cast<QWidget *>(MyEdit_Letters), static_cast<QWidget *>(RadioButton_First),
                       static_cast<QWidget *>(RadioButton_Last), static_cast<QWidget *>(RadioButton_Only)})
        letters->addWidget(w);
    const auto numberBox = [this](const char *name) {
        auto *edit = new TMyEdit(Panel_GroupInsert);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditMode(edDigit);
        edit->setMaxLength(15);
        return edit;
    };
    MyEdit_From = numberBox("MyEdit_From");
    MyEdit_To = numberBox("MyEdit_To");
    MyEdit_Count = numberBox("MyEdit_Count");
    CheckBox_AllValues =
        new QCheckBox(QStringLiteral("اختصاص سایر مقادیر وارد شده برای همه"), Panel_GroupInsert);
    auto *groupOk = new QPushButton(QStringLiteral("تایید"), Panel_GroupInsert);
    groupOk->setObjectName(QStringLiteral("BitBtn_GroupInsertOk"));
    connect(groupOk, &QPushButton::clicked, this, [this] { BitBtn_GroupInsertOkClick(); });
    auto *groupCancel = new QPushButton(QStringLiteral("انصراف"), Panel_GroupInsert);
    groupCancel->setObjectName(QStringLiteral("BitBtn_GroupInsertCancel"));
    connect(groupCancel, &QPushButton::clicked, this, [this] { BitBtn_GroupInsertCancelClick(); });
    // Narrow, as it stands beside the boxes.
    auto *range = new QFormLayout;
    range->addRow(QStringLiteral("از:"), MyEdit_From);
    range->addRow(QStringLiteral("تا:"), MyEdit_To);
    range->addRow(QStringLiteral("تعداد:"), MyEdit_Count);
    auto *groupButtons = new QHBoxLayout;
    groupButtons->addStretch();
    groupButtons->addWidget(groupOk);
    groupButtons->addWidget(groupCancel);
    auto *group = new QVBoxLayout(Panel_GroupInsert);
    group->addWidget(GroupBox_Letters);
    group->addLayout(range);
    group->addWidget(CheckBox_AllValues);
    group->addLayout(groupButtons);
    group->addStretch();
    Panel_GroupInsert->hide();

    auto *title = new QHBoxLayout;
    title->addWidget(BitBtn_OkAndPost);
    title->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(boxesArea, 2);
    middle->addWidget(Panel_Actions);
    middle->addWidget(ScrollBox_Fixed, 1);
    // The panel takes the fixed specials' place while it is open.
    middle->addWidget(Panel_GroupInsert, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(middle, vSingleRow ? 1 : 2);
    layout->addWidget(MyDBGrid_DetailSpecial, 3);
    layout->addWidget(StatusBar);
    if (vSingleRow) {
        // The strip: one line of boxes; the grid, the action column and the fixed specials stay hidden.
        MyDBGrid_DetailSpecial->hide();
        Panel_Actions->hide();
        ScrollBox_Fixed->hide();
        AclGroupInsert->setEnabled(false);
        resize(1284, 161);
        move(0, 400);
    } else {
        resize(780, 560);
    }
}

void TForm_Clr_DetailDocumentSpecial::pManagerForm(
    int TagSystem, const QString &RnObject, const QString &IndexDoc, const QString &, const QString &,
    const QString &, const QString &RNCellar, const QString &NameObject, const QString &CodeObject,
    bool EditMode, const QString &, int StateBaseForm, int RefDRecNo, int RefDRecNoSale,
    int AutoNumTmpExportation, int SalAutoNumTmpExportation, const QString &SerialObject, const QString &,
    const QString &SerialObjectSale, const QString &, int, int)
{
    vTagSystem = TagSystem;
    vRNObject = RnObject.toInt();
    vIndexDoc = IndexDoc.toInt();
    vRNCellar = RNCellar.toInt();
    vNameObject = NameObject;
    vCodeObject = CodeObject;
    vEditMode = EditMode;
    FStateCallerForm = StateBaseForm;
    // A sale row (TagSystem 2) is named by its sale side: its stored row and its sale buffer row.
    const bool sale = TagSystem == 2;
    FRefDRecNo = sale ? RefDRecNoSale : RefDRecNo;
    FInvAutoNumberTempExportation = sale ? SalAutoNumTmpExportation : AutoNumTmpExportation;
    FSpecialValue_ClrRow = sale ? SerialObjectSale : SerialObject;
    vRecNoAdvert.clear();
    vAdvertClr.clear();
    FNotSaveInTableSpecial = false;
    vSerialObject = FSpecialValue_ClrRow;
    vScrupleValue.clear();
    vLoadedStored = false;
    vRNGroup = fClrRowItemGroup(vRNObject);
    const QString cellar = fClrRowCellarName(vRNCellar);
    vStatusItem = QStringLiteral("  ") + cellar + QStringLiteral(" ; ") + QStringLiteral(" کالا: ") +
                  vNameObject + QStringLiteral(" کد: ") + vCodeObject + QStringLiteral(";");
    StatusBar->setText(vStatusItem);
    if (vTagSystem == 2)
        // Sets of sale rows that are gone, and sets never attached, are left from earlier windows.
        pClrDropLeftSaleSets(vRNObject);
    if (vTagSystem >= 2 && vTagSystem <= 6) {
        pLoadStoredRowSet();
        return;
    }
    // Sets of rows that are gone, and sets never attached, are left from earlier windows.
    pClrDropLeftSets(vRNObject);
}

bool TForm_Clr_DetailDocumentSpecial::fSaleIssue() const
{
    // A sale row of a sale or return invoice's form takes a variant the warehouse holds; the other forms
    // (pro-formas, orders) type theirs.
    return vTagSystem == 2 && fClrSaleFormIssues(vIndexDoc);
}

void TForm_Clr_DetailDocumentSpecial::pLoadStoredRowSet()
{
    // The row's stored values become one set of the user's, attached to it, to be seen and changed. A count
    // row's earlier sets go first (the count stores at once); a ticket or sale row keeps the sets it was
    // given in this document's editing (a sale row also those its base row gave), which its save stores.
    if (vTagSystem == 4)
        pClrDropCountSets(vRNObject);
    else if (fClrRowHasSets(vTagSystem, FInvAutoNumberTempExportation))
        return;
    if (FRefDRecNo <= 0) return;
    const QString stored = fClrStoredRowSet(vTagSystem, FRefDRecNo, vRNObject);
    if (stored.isEmpty()) return;
    try {
        pClrCopyStoredSet(vTagSystem, vRNGroup, vRNObject, vRNCellar, FInvAutoNumberTempExportation,
                          stored.toInt());
        vLoadedStored = true;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_DetailDocumentSpecial::showEvent(QShowEvent *event)
{
    vEditing = false;
    vChanging = 0;
    pCloseGroupInsert();
    vSearch = !vEditMode && (vTagSystem == -3 || vTagSystem == -6);
    // A row taken from a base row without a base kind given picks among the base row's variants.
    const bool base = vRecNoAdvert.toInt() > 0;
    vSelection = !vEditMode && (vSearch || (vIndexDoc >= 1081 && vIndexDoc <= 1160) || vIndexDoc == 1170 ||
                                (base && vAdvertClr.trimmed().isEmpty()) || fSaleIssue());
    pBuildBoxes();
    const int attached = fClrAttachedSets(vTagSystem, FInvAutoNumberTempExportation);
    try {
        // A sale row's stored set was read when the window was prepared.
        if (vEditMode && attached == 0 && vTagSystem != 2 && vTagSystem < 5)
            pClrFetchRowSets(FInvAutoNumberTempExportation, FRefDRecNo, vRNObject, vRNCellar);
        if (vSelection)
            pClrListVariants(
                FInvAutoNumberTempExportation, FRefDRecNo, vRNObject, vRNCellar, vIndexDoc,
                base && (vAdvertClr.trimmed().isEmpty() || vAdvertClr.trimmed() == QLatin1String("Request"))
                    ? vRecNoAdvert.toInt()
                    : 0,
                Session.FiscalYearStart, vTagSystem == 2 ? 2 : 1);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    if (vEditMode)
        setWindowTitle(BitBtn_OkAndPost->isEnabled() ? QStringLiteral("ویرایش ویژگی کالا")
                                                     : QStringLiteral("مشاهده ویژگی  کالا"));
    else if (vSelection)
        setWindowTitle(QStringLiteral("انتخاب ویژگی کالا") + vNameObject);
    else
        setWindowTitle(QStringLiteral("ثبت ویژگی های کالا"));
    pOpenGrid();
    QDialog::showEvent(event);
    pLock(false);
    if (vSingleRow && !vEditMode && BitBtn_OkAndPost->isEnabled())
        ADO_DetailSpecial->isEmpty() ? AclNewExecute() : AclEditExecute();
}

void TForm_Clr_DetailDocumentSpecial::pBuildBoxes()
{
    vSpecials.clear();
    delete Panel_Boxes->layout();
    qDeleteAll(Panel_Boxes->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    QLayout *boxes = vSingleRow ? static_cast<QLayout *>(new QHBoxLayout(Panel_Boxes))
                                : static_cast<QLayout *>(new QFormLayout(Panel_Boxes));
    const bool issue = (vIndexDoc >= 1081 && vIndexDoc <= 1160) || (vSelection && vTagSystem == 2);
    const bool viewing = vEditMode && !BitBtn_OkAndPost->isEnabled();
    int i = 0;
    for (const ClrRowSpecial &row : fClrRowSpecials(vRNGroup, !vSingleRow)) {
        Special s;
        s.recNo = row.recNo;
        s.name = row.name;
        s.kind = row.kind;
        s.compulsory = row.compulsory;
        s.controlStock = row.controlStock;
        s.barcode = row.barcode;
        s.autoInc = row.autoInc;
        const QString n = QString::number(++i);
        auto *cell = new QWidget(Panel_Boxes);
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(s.name + QStringLiteral(":"), cell);
        if (s.kind == RowLogical) {
            auto *check = new QCheckBox(s.name, cell);
            check->setObjectName(QStringLiteral("CheckBox_") + n);
            check->setToolTip(QString::number(s.recNo));
            connect(check, &QCheckBox::toggled, this, [this] { pRecompute(); });
            s.box = check;
            label->hide();
        } else {
            auto *edit = new TMyEdit(cell);
            edit->setObjectName(QStringLiteral("MyEdit_") + n);
            edit->setProperty("RecNo", s.recNo);
            switch (s.kind) {
            case RowWhole:
                edit->SetEditMode(edDigit);
                edit->setMaxLength(15);
                break;
            case RowReal:
                edit->SetEditMode(edReal);
                edit->setMaxLength(20);
                break;
            case RowDate:
                edit->SetEditMode(edShamsiDate);
                edit->setMaxLength(10);
                break;
            case RowText:
                edit->setMaxLength(200);
                break;
            default:
                break;
            }
            if (s.kind == RowComputed || s.kind == RowUnit)
                s.formula = formula::Formula::parse(fSpecialFormulaText(row.formula));
            edit->setReadOnly(s.kind == RowComputed || (s.autoInc && !vSearch) || viewing ||
                              (issue && !vSearch && s.kind != RowUnit));
            if (s.kind != RowComputed) connect(edit, &QLineEdit::textChanged, this, [this] { pRecompute(); });
            edit->setToolTip((vSearch ? QStringLiteral("برای جستجو کلید") : QStringLiteral("برای ثبت کلید")) +
                             QStringLiteral(" \"Enter\" را فشار دهید\n برای درج مقادیر پیشفرض کید "
                                            "\"SPACE\" را فشار دهید"));
            edit->installEventFilter(this);
            s.box = edit;
        }
        line->addWidget(label);
        line->addWidget(s.box, 1);
        if (s.compulsory) {
            auto *star = new QLabel(QStringLiteral("*"), cell);
            star->setStyleSheet(QStringLiteral("color: red"));
            line->addWidget(star);
        }
        if (auto *form = qobject_cast<QFormLayout *>(boxes))
            form->addRow(cell);
        else
            boxes->addWidget(cell);
        vSpecials.push_back(std::move(s));
    }
    if (auto *strip = qobject_cast<QHBoxLayout *>(boxes)) strip->addStretch();

    // The item's fixed values, to read.
    auto *fixed = new QWidget;
    auto *fixedLayout = new QFormLayout(fixed);
    for (const auto &[name, value] : fClrFixedSpecialValues(vRNObject, vRNGroup)) {
        auto *edit = new TMyEdit(fixed);
        edit->setReadOnly(true);
        edit->setText(value);
        fixedLayout->addRow(name + QStringLiteral(":"), edit);
    }
    ScrollBox_Fixed->setWidget(fixed);

    // The grid: the row number, in selection the tick and the stock, then one column per special.
    TDBGridColumns &columns = MyDBGrid_DetailSpecial->Columns();
    columns.Clear();
    const auto column = [&columns](const QString &field, const QString &caption, int width) {
        TColumn *c = columns.Add();
        c->SetFieldName(field);
        c->Title().SetCaption(caption);
        c->SetWidth(width);
        return c;
    };
    column(QStringLiteral("Row"), QStringLiteral("ردیف"), 50);
    if (vSelection) {
        column(QStringLiteral("Selected"), QStringLiteral("انتخاب"), 100)->SetUseCheckBox(true);
        column(QStringLiteral("Value"), QStringLiteral("مقدار موجودی"), 100);
    }
    for (size_t k = 0; k < vSpecials.size(); ++k) {
        if (issue && vSpecials[k].kind == RowUnit) continue;
        TColumn *c = column(QStringLiteral("SpecialValue%1").arg(k + 1), vSpecials[k].name, 100);
        if (vSpecials[k].controlStock) {
            QFont font = c->Font();
            font.setBold(true);
            c->SetFont(font);
        }
    }
}

void TForm_Clr_DetailDocumentSpecial::pOpenGrid()
{
    // The user's sets of the item not attached yet or attached to the calling row, one column per special.
    QList<int> specials;
    for (const Special &s : vSpecials)
        specials << s.recNo;
    const SqlStatement sets = fClrRowSetsGrid(vTagSystem, specials, vRNObject, FInvAutoNumberTempExportation);
    const int row = ADO_DetailSpecial->isOpen() ? ADO_DetailSpecial->recNo() : 1;
    ADO_DetailSpecial->close();
    ADO_DetailSpecial->setSql(sets.sql, sets.values);
    ADO_DetailSpecial->open();
    if (row > 1 && row <= ADO_DetailSpecial->recordCount()) ADO_DetailSpecial->setRecNo(row);
    if (!vEditing) pShowSet();
}

QWidget *TForm_Clr_DetailDocumentSpecial::fBox(int i) const
{
    return i >= 1 && i <= int(vSpecials.size()) ? vSpecials[size_t(i - 1)].box : nullptr;
}

int TForm_Clr_DetailDocumentSpecial::fCurrentSet() const
{
    return ADO_DetailSpecial->isEmpty() ? 0 : ADO_DetailSpecial->value(QStringLiteral("AutoNumber")).toInt();
}

QString TForm_Clr_DetailDocumentSpecial::fBoxValue(const Special &special) const
{
    if (auto *check = qobject_cast<QCheckBox *>(special.box))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString text = static_cast<TMyEdit *>(special.box)->text().trimmed();
    return text == RowEmptyDate.trimmed() ? QString() : text;
}

void TForm_Clr_DetailDocumentSpecial::pShowSet()
{
    const QSignalBlocker blocker(this);
    QString status = vStatusItem + QStringLiteral(" /  ویژگی ها: ");
    for (size_t k = 0; k < vSpecials.size(); ++k) {
        const QString value =
            ADO_DetailSpecial->isEmpty()
                ? QString()
                : ADO_DetailSpecial->value(QStringLiteral("SpecialValue%1").arg(k + 1)).toString();
        if (auto *check = qobject_cast<QCheckBox *>(vSpecials[k].box))
            check->setChecked(value == QLatin1String("1"));
        else
            static_cast<TMyEdit *>(vSpecials[k].box)->setText(value);
        if (!vSingleRow && !ADO_DetailSpecial->isEmpty())
            status += vSpecials[k].name + u'=' + value + QStringLiteral("  ؛  ");
    }
    StatusBar->setText(status);
}

void TForm_Clr_DetailDocumentSpecial::pClearBoxes()
{
    for (const Special &s : vSpecials) {
        if (auto *check = qobject_cast<QCheckBox *>(s.box))
            check->setChecked(false);
        else if (s.autoInc)
            static_cast<TMyEdit *>(s.box)->setText(fNextSpecialNumber(
                QString::number(vRNObject), QString::number(vRNGroup), QString::number(s.recNo), true));
        else if (s.kind != RowComputed)
            static_cast<TMyEdit *>(s.box)->clear();
    }
    pRecompute();
}

void TForm_Clr_DetailDocumentSpecial::pRecompute()
{
    std::vector<QPair<int, QWidget *>> boxes;
    for (const Special &s : vSpecials)
        boxes.push_back({s.recNo, s.box});
    const BoxValues values(boxes);
    for (const Special &s : vSpecials) {
        if (s.kind != RowComputed || !s.formula) continue;
        formula::Error error;
        // A formula that cannot be worked out leaves its box as it was and says why.
        if (const auto result = s.formula->evaluate(values, &error))
            static_cast<TMyEdit *>(s.box)->setText(result->toDecimal().toString());
        else
            StatusBar->setText(s.name + QStringLiteral(": ") + error.message);
    }
}

void TForm_Clr_DetailDocumentSpecial::pLock(bool editing)
{
    vEditing = editing;
    const bool panel = !Panel_GroupInsert->isHidden();
    const bool confirmable = BitBtn_OkAndPost->isEnabled() && !panel;
    const bool entry = !vSelection && !vEditMode && confirmable;
    const bool empty = ADO_DetailSpecial->isEmpty();
    AclNew->setEnabled(!editing && entry);
    AclEdit->setEnabled(!editing && !empty && !vSelection && confirmable);
    AclDelete->setEnabled(!editing && !empty && entry);
    AclDeleteAll->setEnabled(!editing && !empty && entry);
    // The boxes take input only while a set is typed, so the panel opens from there too.
    AclGroupInsert->setEnabled(entry && !vSingleRow && fBarcodeSpecial());
    AclOk->setEnabled(editing && !panel);
    AclUndo->setEnabled(editing && !panel);
    for (const Special &s : vSpecials)
        if (s.kind != RowComputed && (!vSelection || vSearch || s.kind == RowUnit))
            s.box->setEnabled(editing || vSelection);
}

void TForm_Clr_DetailDocumentSpecial::AclNewExecute()
{
    if (!AclNew->isEnabled()) return;
    vChanging = 0;
    pClearBoxes();
    pLock(true);
    if (!vSpecials.empty()) vSpecials.front().box->setFocus();
}

void TForm_Clr_DetailDocumentSpecial::AclEditExecute()
{
    if (!AclEdit->isEnabled() || ADO_DetailSpecial->isEmpty()) return;
    // The values of a receipt's variant that an issue of this year has taken stay as they are.
    if (!FSpecialValue_ClrRow.trimmed().isEmpty() && vIndexDoc >= 1002 && vIndexDoc <= 1079 &&
        fClrVariantIssued(vRNObject, FSpecialValue_ClrRow.trimmed(), Session.FiscalYearStart)) {
        pMsgError(QStringLiteral("برای کالا با ویژگی فوق خروجی صادر شده و امکان تغییر ندارد"));
        return;
    }
    vChanging = fCurrentSet();
    pShowSet();
    pLock(true);
    if (!vSpecials.empty()) vSpecials.front().box->setFocus();
}

void TForm_Clr_DetailDocumentSpecial::AclUndoExecute()
{
    vChanging = 0;
    pLock(false);
    pShowSet();
}

void TForm_Clr_DetailDocumentSpecial::AclOkExecute()
{
    if (fStoreSet() && !vSingleRow && !vEditMode) AclNewExecute();
}

bool TForm_Clr_DetailDocumentSpecial::fStoreSet()
{
    if (!vEditing) return false;
    for (const Special &s : vSpecials) {
        const QString value = fBoxValue(s);
        if (s.barcode && !value.isEmpty() &&
            fClrBarcodeValueHeld(vRNGroup, s.recNo, value, FRefDRecNo, vChanging)) {
            pMsgError(QStringLiteral("شماره بارکد تکراری است"));
            s.box->setFocus();
            return false;
        }
        if (s.compulsory && value.isEmpty()) {
            pMsgEnter(s.name);
            s.box->setFocus();
            return false;
        }
    }
    try {
        int set = vChanging;
        if (set == 0) set = fClrAddRowSet(vTagSystem, vRNGroup, vRNObject, vRNCellar);
        // A new set's automatic numbers are taken by the server (the box shows only a proposal).
        const bool numbered = vChanging == 0;
        for (const Special &s : vSpecials)
            pClrPutSetValue(set, s.recNo, s.autoInc && numbered ? QStringLiteral("") : fBoxValue(s));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    vChanging = 0;
    pLock(false);
    pOpenGrid();
    ADO_DetailSpecial->last();
    return true;
}

void TForm_Clr_DetailDocumentSpecial::AclDeleteExecute()
{
    if (!AclDelete->isEnabled()) return;
    pClrDropRowSet(fCurrentSet());
    pOpenGrid();
    pLock(false);
}

void TForm_Clr_DetailDocumentSpecial::AclDeleteAllExecute()
{
    if (!AclDeleteAll->isEnabled() || fMsgDelete() != mrYes) return;
    pClrDropRowSets(vTagSystem, vRNObject, FInvAutoNumberTempExportation);
    pOpenGrid();
    pLock(false);
}

void TForm_Clr_DetailDocumentSpecial::pToggleSelected()
{
    if (!vSelection || ADO_DetailSpecial->isEmpty() || !BitBtn_OkAndPost->isEnabled()) return;
    const int set = fCurrentSet();
    // A row issues one variant: ticking one unticks the others.
    pClrTickOnlySet(vTagSystem, set, vRNObject, FInvAutoNumberTempExportation);
    pOpenGrid();
}

void TForm_Clr_DetailDocumentSpecial::BitBtn_OkAndPostClick()
{
    if (!BitBtn_OkAndPost->isEnabled()) return;
    // A set typed and not stored yet is stored first; empty boxes of a new one are no set.
    if (vEditing) {
        const bool typed =
            vChanging != 0 || std::any_of(vSpecials.begin(), vSpecials.end(), [this](const Special &s) {
                return s.kind != RowComputed && s.kind != RowLogical && !fBoxValue(s).isEmpty();
            });
        if (typed && !fStoreSet()) return;
        AclUndoExecute();
    }
    if (ADO_DetailSpecial->isEmpty() || ADO_DetailSpecial->value(QStringLiteral("Selected")).toInt() != 1) {
        pMsgError(QStringLiteral("لطفا روی رکورد انخاب شده قرار بگیرید"));
        return;
    }
    const bool kept =
        std::any_of(vSpecials.begin(), vSpecials.end(), [](const Special &s) { return s.controlStock; });
    if (vSelection && kept && ADO_DetailSpecial->value(QStringLiteral("Value")).toDouble() <= 0) {
        pToggleSelected();
        pMsgError(QStringLiteral("موجودی با مقدار صفر نمی تواند انتخاب شود"));
        return;
    }
    // Every ticked set has its compulsory values.
    QString missing;
    for (int row = 0; row < ADO_DetailSpecial->recordCount(); ++row) {
        if (ADO_DetailSpecial->valueAt(row, QStringLiteral("Selected")).toInt() != 1) continue;
        QStringList names;
        for (size_t k = 0; k < vSpecials.size(); ++k) {
            const QString value = ADO_DetailSpecial->valueAt(row, QStringLiteral("SpecialValue%1").arg(k + 1))
                                      .toString()
                                      .trimmed();
            if (vSpecials[k].compulsory && (value.isEmpty() || value == RowEmptyDate.trimmed()))
                names << vSpecials[k].name + QStringLiteral(",");
        }
        if (!names.isEmpty())
            missing += QStringLiteral("در ردیف ") +
                       ADO_DetailSpecial->valueAt(row, QStringLiteral("Row")).toString() +
                       QStringLiteral("ستونهای: {") + names.join(QString()) +
                       QStringLiteral("} وارد نشده است") + QStringLiteral(" / ");
    }
    if (!missing.isEmpty()) {
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     missing, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
        return;
    }
    // The unit-of-measure special's formula over the boxes gives the row's quantity.
    for (const Special &s : vSpecials) {
        if (s.kind != RowUnit) continue;
        if (fBoxValue(s).isEmpty() && !s.formula) {
            pMsgError(QStringLiteral("لطفا روی رکورد انخاب شده حرکت کنید"));
            return;
        }
        std::vector<QPair<int, QWidget *>> boxes;
        for (const Special &b : vSpecials)
            boxes.push_back({b.recNo, b.box});
        formula::Error error;
        const auto result = s.formula ? s.formula->evaluate(BoxValues(boxes), &error) : std::nullopt;
        vScrupleValue = result ? result->toDecimal().toString() : fBoxValue(s);
    }
    try {
        vSerialObject =
            fClrAttachSets(vTagSystem, vCountHeader, vCountNo, FInvAutoNumberTempExportation, vRNObject);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    FNotSaveInTableSpecial = true;
    accept();
}

void TForm_Clr_DetailDocumentSpecial::done(int result)
{
    if (!FNotSaveInTableSpecial) {
        // Sets typed here and not attached go; a stored row shown or changed without confirming shows its
        // stored values again next time.
        pClrDropUnattachedSets(vTagSystem, vRNObject);
        // A count row's stored set stays as it is stored.
        if (vTagSystem == 4) pClrDropCountSets(vRNObject);
        // A stored ticket row keeps its stored values: what this window changed goes.
        // A stored sale row's set read here, and changed without confirming, goes back to what is stored.
        if (vTagSystem == 2 && vLoadedStored) pClrDropLinkedSets(2, FInvAutoNumberTempExportation);
        if ((vTagSystem == 3 || vTagSystem == 5 || vTagSystem == 6) && FRefDRecNo > 0)
            pClrDropLinkedSets(vTagSystem, FInvAutoNumberTempExportation);
        if (vEditMode && FRefDRecNo > 0) pClrDropLinkedSets(1, FInvAutoNumberTempExportation);
    }
    QDialog::done(result);
}

bool TForm_Clr_DetailDocumentSpecial::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == MyDBGrid_DetailSpecial && key == Qt::Key_Space) {
            pToggleSelected();
            return true;
        }
        for (const Special &s : vSpecials) {
            auto *edit = qobject_cast<TMyEdit *>(s.box);
            if (watched != s.box || !edit || edit->isReadOnly()) continue;
            if (vSearch && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                AclFilterExecute();
                return true;
            }
            if (!vEditing) continue;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (!vSingleRow) AclOkExecute();
                return !vSingleRow;
            }
            // Space in an empty box picks one of the special's predefined values.
            if (key == Qt::Key_Space && edit->text().isEmpty() && !vSingleRow) {
                vValueList->pManage(s.recNo, vRNGroup);
                vValueList->vSpecialValue.clear();
                fShowFormModal(*vValueList);
                if (!vValueList->vSpecialValue.isEmpty()) edit->setText(vValueList->vSpecialValue);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

const TForm_Clr_DetailDocumentSpecial::Special *TForm_Clr_DetailDocumentSpecial::fBarcodeSpecial() const
{
    const auto found =
        std::find_if(vSpecials.begin(), vSpecials.end(), [](const Special &s) { return s.barcode; });
    return found == vSpecials.end() ? nullptr : &*found;
}

void TForm_Clr_DetailDocumentSpecial::AclGroupInsertExecute()
{
    const Special *barcode = fBarcodeSpecial();
    if (!AclGroupInsert->isEnabled() || !barcode) return;
    if (!std::any_of(vSpecials.begin(), vSpecials.end(), [this](const Special &s) {
            return qobject_cast<TMyEdit *>(s.box) && s.box == focusWidget();
        })) {
        pMsgError(
            QStringLiteral("برای درج گروهی اطلاعات ابتدا باید نشانگر ماوس را بر روی جعبه متن مربوط به ان "
                           "قرار دهید"));
        return;
    }
    if (barcode->autoInc) {
        pMsgError(QStringLiteral("ویژگی ") + u'"' + barcode->name + u'"' +
                  QStringLiteral("توسط سیستم مقدار دهی می شود"));
        return;
    }
    Panel_GroupInsert->setTitle(QStringLiteral("ثبت گروهی مقادیر برای ویژگی ") + u'"' + barcode->name + u'"');
    GroupBox_Letters->setVisible(barcode->kind == RowText);
    MyEdit_Letters->clear();
    RadioButton_First->setChecked(true);
    MyEdit_To->clear();
    MyEdit_Count->clear();
    CheckBox_AllValues->setChecked(false);
    // The range goes on from the largest number the group's sets carry, stored or typed.
    MyEdit_From->setText(fClrNextRangeNumber(vRNGroup, barcode->recNo));
    MyEdit_From->setReadOnly(true);
    ScrollBox_Fixed->hide();
    Panel_GroupInsert->show();
    pLock(vEditing);
    MyEdit_To->setFocus();
}

void TForm_Clr_DetailDocumentSpecial::BitBtn_GroupInsertCancelClick()
{
    pCloseGroupInsert();
    pLock(vEditing);
}

void TForm_Clr_DetailDocumentSpecial::pCloseGroupInsert()
{
    Panel_GroupInsert->hide();
    ScrollBox_Fixed->setVisible(!vSingleRow);
}

void TForm_Clr_DetailDocumentSpecial::BitBtn_GroupInsertOkClick()
{
    const Special *barcode = fBarcodeSpecial();
    if (!barcode || Panel_GroupInsert->isHidden()) return;
    const QString from = MyEdit_From->text().trimmed();
    const QString to = MyEdit_To->text().trimmed();
    const QString count = MyEdit_Count->text().trimmed();
    if (from.isEmpty() || (to.isEmpty() && count.isEmpty())) {
        pMsgError(QStringLiteral("اطلاعات ورودی کامل نیست"));
        return;
    }
    const qint64 first = from.toLongLong();
    const qint64 n = count.toLongLong() >= 1 ? count.toLongLong() : to.toLongLong() - first + 1;
    if (n < 1) {
        pMsgError(QStringLiteral("محدوده وارد شده صحیح نمی باشد"));
        return;
    }
    const QString letters = barcode->kind == RowText ? MyEdit_Letters->text().trimmed() : QString();
    const auto code = [&](qint64 c) -> QString {
        const QString number = QString::number(first + c);
        if (letters.isEmpty()) return number;
        if (RadioButton_Only->isChecked()) return letters;
        return RadioButton_Last->isChecked() ? number + letters : letters + number;
    };
    // The other specials: what the boxes hold when asked for (numbered ones are numbered by the server),
    // else empty.
    QVariantList others;
    for (const Special &s : vSpecials)
        others << (s.barcode || s.autoInc             ? QString()
                   : CheckBox_AllValues->isChecked()  ? fBoxValue(s)
                   : qobject_cast<QCheckBox *>(s.box) ? QStringLiteral("0")
                                                      : QString());
    QList<int> specials;
    for (const Special &s : vSpecials)
        specials << s.recNo;
    QList<QVariantList> sets;
    for (qint64 c = 0; c < n; ++c) {
        QVariantList values;
        for (size_t k = 0; k < vSpecials.size(); ++k)
            values << (vSpecials[k].barcode ? QVariant(code(c)) : others[qsizetype(k)]);
        sets << values;
    }
    try {
        // A barcode value is never given twice in the group: not by this range, nor before it.
        if (!fClrAddRangeSets(vTagSystem, vRNGroup, vRNObject, vRNCellar, specials, sets, barcode->recNo)) {
            pMsgError(QStringLiteral("شماره بارکد تکراری است"));
            return;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pCloseGroupInsert();
    vChanging = 0;
    pLock(true);
    pClearBoxes();
    pOpenGrid();
    ADO_DetailSpecial->last();
    barcode->box->setFocus();
}

void TForm_Clr_DetailDocumentSpecial::AclFilterExecute()
{
    if (!vSearch) return;
    for (const Special &s : vSpecials)
        if (s.controlStock && fBoxValue(s).isEmpty()) {
            pMsgEnter(s.name);
            s.box->setFocus();
            return;
        }
    QVariantList matches;
    int last = 0;
    for (int row = 0; row < ADO_DetailSpecial->recordCount(); ++row) {
        bool match = true;
        for (size_t k = 0; k < vSpecials.size() && match; ++k) {
            const Special &s = vSpecials[k];
            if (!qobject_cast<TMyEdit *>(s.box) || s.kind == RowComputed || fBoxValue(s).isEmpty()) continue;
            match = ADO_DetailSpecial->valueAt(row, QStringLiteral("SpecialValue%1").arg(k + 1))
                        .toString()
                        .trimmed() == fBoxValue(s);
        }
        if (!match) continue;
        matches << ADO_DetailSpecial->valueAt(row, QStringLiteral("AutoNumber"));
        last = row;
    }
    if (matches.isEmpty()) {
        pMsgInfo(QStringLiteral("اطلاعات یافت نشد"));
        return;
    }
    const bool ticked = ADO_DetailSpecial->valueAt(last, QStringLiteral("Selected")).toInt() != 1;
    pClrToggleSets(matches);
    pOpenGrid();
    pBalloonHint(QStringLiteral("توجه"),
                 ticked ? QStringLiteral("اطلاعات انتخاب شد") : QStringLiteral("اطلاعات لغو انتخاب شد"),
                 BalloonFlags::bfInfo);
}
