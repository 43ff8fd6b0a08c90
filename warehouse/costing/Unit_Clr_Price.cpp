#include "costing/Unit_Clr_Price.h"

#include "Unit_Clr_ExcelImport.h"
#include "costing/Unit_Clr_StandardRate.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSqlRecord>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Which document kinds may type a field.
enum class FieldRule
{
    Always,
    Discount, // discounts, tax and duty percents, prepayment
    Currency
};

struct Field
{
    const char *column;
    const char *caption;
    bool typed; // else worked out
    FieldRule rule = FieldRule::Always;
};

// The edits of each kind: the price row's column, its caption, and whether the user types it.
const QList<QList<Field>> Fields{
    {{"Date", "تاريخ :", true}, {"Rate", "نرخ :", true}, {"SumTot", "مبلغ :", true}},
    {{"Date", "تاريخ رسيد انبار:", true},
     {"FactorNo", "شماره فاکتور :", true},
     {"FactorDate", "تاريخ فاکتور :", true},
     {"RateFactor", "نرخ فاکتور :", true},
     {"TotFactor", "مبلغ فاکتور :", true},
     {"RialDiscount", "تخفيف ريالي :", true, FieldRule::Discount},
     {"CentDiscount", "درصد تخفيف :", true, FieldRule::Discount},
     {"RialCentDiscount", "تخفيف درصدي :", false},
     {"RialDiscountGeneric", "تخفيف تسهيمي :", false},
     {"Other", "ساير هزينه ها :", true},
     {"CostCarry", "هزينه حمل :", true},
     {"CostCarryGeneric", "حمل تسهيمي :", false},
     {"Prepayment", "پيش پرداخت :", true, FieldRule::Discount},
     {"Tax", "درصد ماليات :", true, FieldRule::Discount},
     {"RialTax", "ماليات بر ارزش افزوده :", true},
     {"Toll", "درصد عوارض :", true, FieldRule::Discount},
     {"RialToll", "عوارض بر ارزش افزوده :", true},
     {"StatutoryDeductions", "کسورات قانوني :", false},
     {"EXRate", "في ارزي :", true, FieldRule::Currency},
     {"Valuta_Rate", "نرخ ارز :", true, FieldRule::Currency},
     {"SumTotValuta", "مبلغ ارزي :", true, FieldRule::Currency},
     {"OtherValuta", "ساير هزينه ها ارزي :", true, FieldRule::Currency},
     {"SumTot", "جمع :", false},
     {"SumTotal", "جمع کل :", false}},
    {{"Date", "تاريخ :", true},
     {"RateFactor", "نرخ :", true},
     {"TotFactor", "مبلغ :", true},
     {"Other", "ساير هزينه ها :", true},
     {"CostCarry", "هزينه حمل :", true},
     {"Des", "شرح :", true},
     {"RialTax", "ماليات بر ارزش افزوده :", false},
     {"RialToll", "عوارض بر ارزش افزوده :", false},
     {"EXRate", "في ارزي :", true, FieldRule::Currency},
     {"Valuta_Rate", "نرخ ارز :", true, FieldRule::Currency},
     {"SumTotValuta", "مبلغ ارزي :", true, FieldRule::Currency},
     {"TotValuta", "مبلغ ارزي اصلاح :", false},
     {"SumTot", "جمع اصلاحات :", false},
     {"Tot", "مبلغ اصلاح :", false}}};

// The document kinds whose actual price has discounts, tax and duty percents and a prepayment; those priced
// in a currency; those whose standard rows take no hand price.
const QList<int> DiscountKinds{1002, 1167, 1168, 1169, 1003, 1081, 1082};
const QList<int> CurrencyKinds{1003, 1168, 1169, 1082, 1001};
const QList<int> StandardKinds{1004, 1005, 1081, 1082, 1083, 1084, 1085};

QPushButton *fButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A stored or worked-out number as the edits show it, in the program's number format (thousands grouped,
// empty for none or zero); other texts as they are.
QString fShown(const QVariant &value)
{
    if (value.isNull()) return QString();
    if (value.typeId() == QMetaType::Double) return fFormatNumber(value.toDouble());
    const QString text = value.toString();
    const std::optional<Money> number = Money::fromText(text);
    return number ? fFormatNumber(*number) : text;
}

// A worked-out amount as the edits show it, empty for 0.
QString fShownAmount(double value)
{
    return value == 0 ? QString() : fShown(value);
}

// a / b rounded at 10^digit, 0 for a zero divisor.
double fDivide(double a, double b, int digit)
{
    return b == 0 ? 0 : fRoundTo(digit, a / b);
}

// The price row's columns that hold texts, shown as they are.
bool fTextColumn(const QString &column)
{
    static const QStringList texts{QStringLiteral("Date"), QStringLiteral("FactorNo"),
                                   QStringLiteral("FactorDate"), QStringLiteral("Des")};
    return texts.contains(column);
}

// Shows a refusal of the server as its message, any other failure as the standard SQL error; false then. A
// save refused because the price changed elsewhere offers to read it again (reread).
bool fServer(const std::function<void()> &call, const std::function<void()> &reread = {})
{
    try {
        call();
        return true;
    } catch (const CellarDocumentRefused &e) {
        pMsgError(e.text);
    } catch (const SqlError &e) {
        if (!reread)
            pMsgSqlError(e);
        else if (fRefusedReadAgain(e))
            reread();
    }
    return false;
}
} // namespace

TForm_Clr_Price::TForm_Clr_Price(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_Price"));
    setWindowTitle(QStringLiteral("قيمت گذاري"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Rows = new DataSet(this);
    auto *layout = new QVBoxLayout(this);
    auto *item = new QHBoxLayout;
    Label_Item = new QLabel(this);
    Label_Item->setObjectName(QStringLiteral("Label_Item"));
    Label_State = new QLabel(this);
    item->addWidget(Label_Item, 1);
    item->addWidget(Label_State);
    layout->addLayout(item);
    auto *reference = new QHBoxLayout;
    const auto figure = [this, reference](const char *name, const QString &caption) {
        reference->addWidget(new QLabel(caption, this));
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setMaximumWidth(120);
        reference->addWidget(edit);
        return edit;
    };
    MyEdit_RateBuy = figure("MyEdit_RateBuy", QStringLiteral("في خريد :"));
    MyEdit_EXRateBuy = figure("MyEdit_EXRateBuy", QStringLiteral("في  ارزي خريد :"));
    lbl_ValutaName = new QLabel(this);
    reference->addWidget(lbl_ValutaName);
    MyEdit_Buy = figure("MyEdit_Buy", QStringLiteral("في نهايي :"));
    MyEdit_Export = figure("MyEdit_Export", QStringLiteral("خروج :"));
    MyEdit_Survey = figure("MyEdit_Survey", QStringLiteral("برآوردي :"));
    MyEdit_DefultPrice = figure("MyEdit_DefultPrice", QStringLiteral("اعلاميه قيمت فروش :"));
    reference->addStretch();
    layout->addLayout(reference);
    auto *kinds = new QHBoxLayout;
    RadioButton_Survey = new QRadioButton(QStringLiteral("برآوردي"), this);
    RadioButton_Actual = new QRadioButton(QStringLiteral("واقعي"), this);
    RadioButton_Repair = new QRadioButton(QStringLiteral("اصلاحات"), this);
    RadioButton_Actual->setChecked(true);
    auto *group = new QButtonGroup(this);
    int id = 1;
    for (QRadioButton *b : {RadioButton_Survey, RadioButton_Actual, RadioButton_Repair}) {
        group->addButton(b, id++);
        kinds->addWidget(b);
    }
    kinds->addStretch();
    layout->addLayout(kinds);
    connect(group, &QButtonGroup::idClicked, this, [this](int kind) {
        if (vEditing) return;
        vKind = PriceKind(kind);
        AclSearchExecute();
    });

    const QStringList titles{QStringLiteral("برآوردي"), QStringLiteral("واقعي"),
                             QStringLiteral("اصلاحات ( ثبت آخرين قيمت کالا ) ")};
    QGroupBox **boxes[3] = {&GroupBox_Survey, &GroupBox_Actual, &GroupBox_Repair};
    // The actual price beside the estimate and the corrections, three pairs a line against two, so that the
    // window fits a small screen.
    auto *groups = new QHBoxLayout;
    auto *side = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        auto *box = new QGroupBox(titles.at(k), this);
        *boxes[k] = box;
        auto *grid = new QGridLayout(box);
        const QList<Field> &fields = Fields.at(k);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            auto *edit = new QLineEdit(box);
            edit->setObjectName(
                QStringLiteral("MyEdit_%1_%2").arg(k + 1).arg(QLatin1String(fields.at(i).column)));
            edit->setReadOnly(true);
            // Two pairs of caption and edit a line, a gap between them.
            const int pairs = k == 1 ? 3 : 2;
            const int column = int(i % pairs) * 3;
            const int line = int(i / pairs);
            edit->setMinimumWidth(90);
            auto *caption = new QLabel(QString::fromUtf8(fields.at(i).caption), box);
            grid->addWidget(caption, line, column);
            grid->addWidget(edit, line, column + 1);
            vEdits[k].insert(QLatin1String(fields.at(i).column), edit);
            vCaptions[k].insert(QLatin1String(fields.at(i).column), caption);
            if (k == 1 && fields.at(i).typed)
                connect(edit, &QLineEdit::editingFinished, this, &TForm_Clr_Price::pCalTot);
            if (k == 2 && fields.at(i).typed)
                connect(edit, &QLineEdit::editingFinished, this, &TForm_Clr_Price::pCalRTot);
        }
        grid->setColumnMinimumWidth(2, 12);
        grid->setColumnMinimumWidth(5, 12);
        if (k == 1)
            groups->addWidget(box, 3);
        else
            side->addWidget(box);
    }
    // An estimated or corrective rate is a rial at the least, told as it is typed.
    for (PriceKind kind : {PriceKind::Survey, PriceKind::Repair}) {
        QLineEdit *rate = fEdits(kind).value(kind == PriceKind::Survey ? QStringLiteral("Rate")
                                                                       : QStringLiteral("RateFactor"));
        connect(rate, &QLineEdit::textEdited, this, [rate] {
            if (rate->text().trimmed().isEmpty()) return;
            bool number = false;
            const double value = QString(rate->text()).remove(u',').trimmed().toDouble(&number);
            if (number && value >= 1) return;
            pMsgError(QStringLiteral("نرخ ورودی باید برابر یا بزرگتر از یک ریال باشد"));
            rate->setText(QStringLiteral("1"));
        });
    }
    // The estimate: its rate gives the amount in whole rials, its amount the rate to three decimals.
    connect(fEdits(PriceKind::Survey).value(QStringLiteral("Rate")), &QLineEdit::editingFinished, this,
            [this] {
                if (!vEditing || vKind != PriceKind::Survey) return;
                fEdits(PriceKind::Survey)
                    .value(QStringLiteral("SumTot"))
                    ->setText(fShownAmount(fRoundTo(0, fNumber(PriceKind::Survey, "Rate") * fQty())));
            });
    connect(fEdits(PriceKind::Survey).value(QStringLiteral("SumTot")), &QLineEdit::editingFinished, this,
            [this] {
                if (!vEditing || vKind != PriceKind::Survey) return;
                fEdits(PriceKind::Survey)
                    .value(QStringLiteral("Rate"))
                    ->setText(fShownAmount(fDivide(fNumber(PriceKind::Survey, "SumTot"), fQty(), -3)));
            });
    // The actual and corrective amounts from their rates and currency, and back.
    for (PriceKind kind : {PriceKind::Actual, PriceKind::Repair}) {
        QMap<QString, QLineEdit *> &edits = fEdits(kind);
        const QStringList rates{QStringLiteral("EXRate"), QStringLiteral("Valuta_Rate")};
        for (const QString &column :
             kind == PriceKind::Actual ? rates + QStringList{QStringLiteral("OtherValuta")} : rates)
            connect(edits.value(column), &QLineEdit::textEdited, this,
                    [this, kind] { pCalculatePrice(kind); });
        connect(edits.value(QStringLiteral("RateFactor")), &QLineEdit::textEdited, this, [this, kind] {
            // A rate typed in rials no longer follows the exchange rate.
            fEdits(kind).value(QStringLiteral("Valuta_Rate"))->clear();
            pCalculatePrice(kind);
        });
        connect(edits.value(QStringLiteral("TotFactor")), &QLineEdit::textEdited, this, [this, kind] {
            if (!vEditing || vKind != kind) return;
            const double rate = fDivide(fNumber(kind, "TotFactor"), fQty(), -3);
            fEdits(kind).value(QStringLiteral("RateFactor"))->setText(fShownAmount(rate));
            if (vCurrency)
                fEdits(kind)
                    .value(QStringLiteral("Valuta_Rate"))
                    ->setText(fShownAmount(fDivide(rate, fNumber(kind, "EXRate"), -3)));
            kind == PriceKind::Actual ? pCalTot() : pCalRTot();
        });
        connect(edits.value(QStringLiteral("SumTotValuta")), &QLineEdit::editingFinished, this, [this, kind] {
            if (!vEditing || vKind != kind || !vCurrency) return;
            fEdits(kind)
                .value(QStringLiteral("EXRate"))
                ->setText(fShownAmount(fDivide(fNumber(kind, "SumTotValuta"), fQty(), -8)));
            pCalculatePrice(kind, true);
        });
    }
    // The currency and the carrier of the actual price: chosen from their lists, keys kept in the edits.
    auto *extra = new QHBoxLayout;
    extra->addWidget(new QLabel(QStringLiteral("ارز :"), this));
    ComboBox_Valuta = new QComboBox(this);
    ComboBox_Valuta->setObjectName(QStringLiteral("ComboBox_Valuta"));
    ComboBox_Valuta->setMinimumWidth(140);
    ComboBox_Valuta->addItem(QString(), 0);
    fServer([&] {
        for (const KeyName &currency : PriceData::fCurrencies())
            ComboBox_Valuta->addItem(currency.name, currency.key);
    });
    extra->addWidget(ComboBox_Valuta);
    extra->addWidget(new QLabel(QStringLiteral("شرکت حمل :"), this));
    MyEdit_CodeFormal = new QLineEdit(this);
    MyEdit_CodeFormal->setObjectName(QStringLiteral("MyEdit_CodeFormal"));
    MyEdit_CodeFormal->setReadOnly(true);
    MyEdit_CodeFormal->setMaximumWidth(140);
    extra->addWidget(MyEdit_CodeFormal);
    BitBtn_SelectFormal = new QPushButton(QStringLiteral("..."), this);
    BitBtn_SelectFormal->setObjectName(QStringLiteral("BitBtn_SelectFormal"));
    BitBtn_SelectFormal->setFixedWidth(36);
    extra->addWidget(BitBtn_SelectFormal);
    // The corrections of the row, oldest first; the one chosen is shown.
    extra->addWidget(new QLabel(QStringLiteral("اصلاحات :"), this));
    ComboBox_Repair = new QComboBox(this);
    ComboBox_Repair->setObjectName(QStringLiteral("ComboBox_Repair"));
    ComboBox_Repair->setMinimumWidth(180);
    extra->addWidget(ComboBox_Repair);
    connect(ComboBox_Repair, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (vEditing || index < 0) return;
        vRepairChosen = ComboBox_Repair->itemData(index).toInt();
        AclSearchExecute();
    });
    CheckBox_GroupPrice = new QCheckBox(QStringLiteral("اعمال گروهی"), this);
    CheckBox_GroupPrice->setObjectName(QStringLiteral("CheckBox_GroupPrice"));
    extra->addWidget(CheckBox_GroupPrice);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    CheckListBox->setMaximumHeight(60);
    CheckListBox->setFlow(QListView::LeftToRight);
    // The item's text and the column of the actual price it remembers.
    for (const auto &[text, column] :
         {std::pair{"تاریخ فاکتور", "FactorDate"}, std::pair{"شماره فاکتور", "FactorNo"},
          std::pair{"نرخ فکتور", "RateFactor"}, std::pair{"مالیات بر ارزش افزوده", "Tax"},
          std::pair{"عوارض بر ارزش افزوده", "Toll"}}) {
        auto *item = new QListWidgetItem(QString::fromUtf8(text), CheckListBox);
        item->setData(Qt::UserRole, QLatin1String(column));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    extra->addWidget(CheckListBox, 1);
    ToolButton_ApplyAll = new QPushButton(QStringLiteral("اعمال به همه"), this);
    ToolButton_ApplyAll->setObjectName(QStringLiteral("ToolButton_ApplyAll"));
    extra->addWidget(ToolButton_ApplyAll);
    connect(CheckBox_GroupPrice, &QCheckBox::toggled, this, [this](bool on) {
        CheckListBox->setVisible(on);
        ToolButton_ApplyAll->setVisible(on);
        if (on) return;
        vRemembered.clear();
        for (int i = 0; i < CheckListBox->count(); ++i)
            CheckListBox->item(i)->setCheckState(Qt::Unchecked);
    });
    connect(CheckListBox, &QListWidget::itemChanged, this, &TForm_Clr_Price::pGroupItemChanged);
    connect(ToolButton_ApplyAll, &QPushButton::clicked, this, &TForm_Clr_Price::ToolButton_ApplyAllClick);
    CheckListBox->hide();
    ToolButton_ApplyAll->hide();
    extra->addStretch();
    connect(BitBtn_SelectFormal, &QPushButton::clicked, this, &TForm_Clr_Price::pSelectFormal);
    groupExtra = extra;
    side->addStretch();
    groups->addLayout(side, 2);
    layout->addLayout(groups);
    layout->addLayout(groupExtra);
    // What a kind does not show leaves its room below, not between the groups.
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    AclBack = fButton(this, "AclBack", QStringLiteral("سطر قبل"));
    AclNext = fButton(this, "AclNext", QStringLiteral("سطر بعد"));
    AclNew = fButton(this, "AclNew", QStringLiteral("جديد"));
    AclEdit = fButton(this, "AclEdit", QStringLiteral("ويرايش"));
    AclOk = fButton(this, "AclOk", QStringLiteral("تاييد"));
    AclUndo = fButton(this, "AclUndo", QStringLiteral("لغو"));
    AclDelete = fButton(this, "AclDelete", QStringLiteral("حذف"));
    AclSpread = fButton(this, "AclSpread", QStringLiteral("تسهیم"));
    AclImportFromExcel = fButton(this, "AclImportFromExcel", QStringLiteral("ورودي از اکسل"));
    AclExit = fButton(this, "AclExit", QStringLiteral("خروج"));
    for (QPushButton *b :
         {AclBack, AclNext, AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclSpread, AclImportFromExcel})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(AclExit);
    layout->addLayout(buttons);
    AclExit->setShortcut(Qt::Key_Escape);
    AclExit->setAutoDefault(false);
    connect(AclExit, &QPushButton::clicked, this, &QWidget::close);
    AclOk->setShortcut(Qt::Key_F2);
    AclEdit->setShortcut(Qt::Key_F3);
    connect(AclBack, &QPushButton::clicked, this, &TForm_Clr_Price::AclBackExecute);
    connect(AclNext, &QPushButton::clicked, this, &TForm_Clr_Price::AclNextExecute);
    connect(AclNew, &QPushButton::clicked, this, &TForm_Clr_Price::AclNewExecute);
    connect(AclEdit, &QPushButton::clicked, this, &TForm_Clr_Price::AclEditExecute);
    connect(AclOk, &QPushButton::clicked, this, &TForm_Clr_Price::AclOkExecute);
    connect(AclUndo, &QPushButton::clicked, this, &TForm_Clr_Price::AclUndoExecute);
    connect(AclDelete, &QPushButton::clicked, this, &TForm_Clr_Price::AclDeleteExecute);
    connect(AclSpread, &QPushButton::clicked, this, &TForm_Clr_Price::AclSpreadExecute);
    connect(AclImportFromExcel, &QPushButton::clicked, this, &TForm_Clr_Price::AclImportFromExcelExecute);
    // Enter moves along each kind's edits; it presses no button.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    const QList<QStringList> chains{
        {QStringLiteral("Date"), QStringLiteral("Rate"), QStringLiteral("SumTot")},
        {QStringLiteral("FactorNo"), QStringLiteral("RateFactor"), QStringLiteral("TotFactor"),
         QStringLiteral("RialDiscount"), QStringLiteral("CentDiscount"), QStringLiteral("Other"),
         QStringLiteral("CostCarry"), QStringLiteral("Prepayment"), QStringLiteral("Tax"),
         QStringLiteral("Toll"), QStringLiteral("Date")},
        {QStringLiteral("Date"), QStringLiteral("RateFactor"), QStringLiteral("TotFactor"),
         QStringLiteral("Des")}};
    for (int k = 0; k < 3; ++k) {
        QList<QLineEdit *> chain;
        for (const QString &column : chains.at(k))
            chain << vEdits[k].value(column);
        for (qsizetype i = 0; i < chain.size(); ++i)
            connect(chain.at(i), &QLineEdit::returnPressed, this, [chain, i] {
                for (qsizetype step = 1; step < chain.size(); ++step) {
                    QLineEdit *next = chain.at((i + step) % chain.size());
                    if (next->isEnabled() && next->isVisible()) {
                        next->setFocus();
                        return;
                    }
                }
            });
    }
    MyEdit_CodeFormal->installEventFilter(this);
    // The edits of the price being typed stand out from those shown only.
    setStyleSheet(QStringLiteral("QLineEdit:read-only { background: palette(window); }"));
    resize(1300, 600);
}

bool TForm_Clr_Price::eventFilter(QObject *watched, QEvent *event)
{
    // Backspace or Delete in the carrier box clears the carrier while it can be chosen.
    if (watched == MyEdit_CodeFormal && event->type() == QEvent::KeyPress &&
        BitBtn_SelectFormal->isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            MyEdit_CodeFormal->clear();
            vRNConsignor = 0;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

double TForm_Clr_Price::fQty() const
{
    return ADO_Rows->isEmpty() ? 0 : ADO_Rows->value(QStringLiteral("Value")).toDouble();
}

double TForm_Clr_Price::fNumber(PriceKind kind, const char *column)
{
    return fStrToNumber(fEdits(kind).value(QLatin1String(column))->text());
}

void TForm_Clr_Price::pCalculatePrice(PriceKind kind, bool keepCurrencyAmount)
{
    if (!vEditing || vKind != kind || kind == PriceKind::Survey) return;
    QMap<QString, QLineEdit *> &edits = fEdits(kind);
    const double qty = fQty();
    if (vCurrency) {
        if (!keepCurrencyAmount)
            edits.value(QStringLiteral("SumTotValuta"))->setText(fShownAmount(qty * fNumber(kind, "EXRate")));
        if (!edits.value(QStringLiteral("Valuta_Rate"))->text().trimmed().isEmpty())
            edits.value(QStringLiteral("RateFactor"))
                ->setText(fShownAmount(fNumber(kind, "EXRate") * fNumber(kind, "Valuta_Rate")));
    }
    edits.value(QStringLiteral("TotFactor"))->setText(fShownAmount(qty * fNumber(kind, "RateFactor")));
    kind == PriceKind::Actual ? pCalTot() : pCalRTot();
}

void TForm_Clr_Price::pShowDocument(int head, int drecno)
{
    vHead = head;
    vIndexDocument = PriceData::fDocumentKind(head);
    CheckBox_GroupPrice->setVisible(QList<int>{1002, 1003, 1167, 1015, 1168}.contains(vIndexDocument));
    vDiscount = DiscountKinds.contains(vIndexDocument);
    vCurrency = CurrencyKinds.contains(vIndexDocument);
    vCaptions[1]
        .value(QStringLiteral("Date"))
        ->setText(vIndexDocument == 1167 ? QStringLiteral("تاريخ پیش فاکتور:")
                                         : QStringLiteral("تاريخ رسيد انبار:"));
    // The actual price of this kind is dated by its invoice alone.
    vCaptions[1].value(QStringLiteral("Date"))->setVisible(vIndexDocument != 1169);
    vEdits[1].value(QStringLiteral("Date"))->setVisible(vIndexDocument != 1169);
    if (!fServer([&] {
            ADO_Rows->close();
            const SqlStatement rows = PriceData::fRows(head);
            ADO_Rows->setSql(rows.sql, rows.values);
            ADO_Rows->open();
        }))
        return;
    for (int i = 1; i <= ADO_Rows->recordCount(); ++i) {
        ADO_Rows->setRecNo(i);
        if (ADO_Rows->value(QStringLiteral("DRecNo")).toInt() == drecno) break;
        if (i == ADO_Rows->recordCount()) ADO_Rows->first();
    }
    pShowRow();
}

void TForm_Clr_Price::pShowRow()
{
    vRepairChosen = 0;
    Label_Item->setText(ADO_Rows->isEmpty()
                            ? QString()
                            : QStringLiteral("%1  %2   مقدار: %3")
                                  .arg(ADO_Rows->asString(QStringLiteral("CodeObject")),
                                       ADO_Rows->asString(QStringLiteral("NameObject")).trimmed(),
                                       fShown(ADO_Rows->value(QStringLiteral("Value")))));
    Label_State->setText(QStringLiteral("ردیف %1 از %2").arg(ADO_Rows->recNo()).arg(ADO_Rows->recordCount()));
    // 0 shows as empty.
    QStringList figures(7);
    if (!ADO_Rows->isEmpty())
        fServer([&] { figures = PriceData::fReference(ADO_Rows->value(QStringLiteral("DRecNo")).toInt()); });
    const QList<QLineEdit *> edits{MyEdit_RateBuy, MyEdit_EXRateBuy, nullptr,
                                   MyEdit_Buy,     MyEdit_Export,    MyEdit_Survey};
    for (int i = 0; i < edits.size(); ++i)
        if (edits.at(i))
            edits.at(i)->setText(figures.value(i) == QLatin1String("0") ? QString() : figures.value(i));
    lbl_ValutaName->setText(figures.value(2));
    const std::optional<Money> salePrice = Money::fromText(figures.value(6));
    MyEdit_DefultPrice->setText(salePrice ? fFormatNumber(*salePrice) : QString());
    AclSearchExecute();
}

void TForm_Clr_Price::AclSearchExecute()
{
    vEditing = false;
    vPrice = 0;
    vPriceVersion = QVariant();
    vRNConsignor = 0;
    vActualValuta = 0;
    ComboBox_Valuta->setCurrentIndex(0);
    MyEdit_CodeFormal->clear();
    for (auto &edits : vEdits)
        for (QLineEdit *e : edits)
            e->clear();
    if (!ADO_Rows->isEmpty()) {
        fServer([&] {
            // Every kind's newest price row of the document row (of the corrections the one chosen in their
            // list); the one of the form's kind can be changed.
            const QList<QSqlRecord> prices =
                PriceData::fStoredPrices(ADO_Rows->value(QStringLiteral("DRecNo")));
            QSignalBlocker block(ComboBox_Repair);
            ComboBox_Repair->clear();
            bool repairFixed = false;
            for (const QSqlRecord &q : prices) {
                const int kind = q.value(QStringLiteral("IndexKind")).toInt();
                if (kind < 1 || kind > 3) continue;
                const int recNo = q.value(QStringLiteral("RecNo")).toInt();
                if (kind == 3) {
                    const Money tot =
                        Money::fromText(q.value(QStringLiteral("Tot")).toString()).value_or(Money());
                    ComboBox_Repair->addItem(QStringLiteral("%1 - %2 : %3")
                                                 .arg(ComboBox_Repair->count() + 1)
                                                 .arg(tot.isNegative() ? QStringLiteral("اصلاح کاهنده")
                                                                       : QStringLiteral("اصلاح افزاینده"),
                                                      fFormatNumber(tot)),
                                             recNo);
                    if (repairFixed) continue;
                    repairFixed = recNo == vRepairChosen;
                    ComboBox_Repair->setCurrentIndex(ComboBox_Repair->count() - 1);
                }
                if (kind == int(vKind)) {
                    vPrice = q.value(QStringLiteral("RecNo")).toInt();
                    vPriceVersion = q.value(RecordVersionColumn);
                }
                for (auto it = vEdits[kind - 1].begin(); it != vEdits[kind - 1].end(); ++it) {
                    const int field = q.indexOf(it.key());
                    if (field >= 0)
                        it.value()->setText(fTextColumn(it.key()) ? q.value(field).toString()
                                                                  : fShown(q.value(field)));
                }
                if (kind == 2) vActualValuta = q.value(QStringLiteral("RefValuta")).toInt();
                if (kind == int(vKind) && kind > 1) {
                    const int currency =
                        ComboBox_Valuta->findData(q.value(QStringLiteral("RefValuta")).toInt());
                    ComboBox_Valuta->setCurrentIndex(currency < 0 ? 0 : currency);
                    vRNConsignor = q.value(QStringLiteral("RNConsignor")).toInt();
                    MyEdit_CodeFormal->setText(vRNConsignor == 0 ? QString()
                                                                 : PriceData::fDetailCode(vRNConsignor));
                }
                // The currency unit price of a price in a currency.
                if (kind > 1 && q.value(QStringLiteral("RefValuta")).toInt() > 0)
                    vEdits[kind - 1]
                        .value(QStringLiteral("EXRate"))
                        ->setText(fShownAmount(
                            fDivide(q.value(QStringLiteral("SumTotValuta")).toDouble(), fQty(), -8)));
                if (kind == 1) {
                    const double qty = fQty();
                    vEdits[0]
                        .value(QStringLiteral("Rate"))
                        ->setText(qty == 0 ? QString()
                                           : QString::number(
                                                 q.value(QStringLiteral("SumTot")).toDouble() / qty, 'f', 3));
                }
            }
        });
        pCalTot();
    }
    pLock();
}

void TForm_Clr_Price::pLock()
{
    // The edits of the kind edited are typed, those the document's kind allows.
    for (int k = 0; k < 3; ++k)
        for (const Field &f : Fields.at(k)) {
            const bool allowed = f.rule == FieldRule::Always ||
                                 (f.rule == FieldRule::Discount && vDiscount) ||
                                 (f.rule == FieldRule::Currency && vCurrency);
            QLineEdit *edit = vEdits[k].value(QLatin1String(f.column));
            edit->setReadOnly(!(vEditing && f.typed && allowed && k == int(vKind) - 1));
            edit->setEnabled(allowed);
        }
    // The estimate alone, the actual price beside it, the corrections beside both.
    GroupBox_Actual->setVisible(vKind != PriceKind::Survey);
    GroupBox_Repair->setVisible(vKind == PriceKind::Repair);
    AclNew->setVisible(vKind == PriceKind::Repair);
    const bool row = !ADO_Rows->isEmpty() && !fStandardRow();
    AclEdit->setEnabled(row && !vEditing && (vPrice > 0 || vKind != PriceKind::Repair));
    AclNew->setEnabled(row && !vEditing && vKind == PriceKind::Repair);
    AclDelete->setEnabled(row && !vEditing && vPrice > 0);
    AclOk->setEnabled(vEditing);
    AclUndo->setEnabled(vEditing);
    AclBack->setEnabled(!ADO_Rows->isEmpty() && ADO_Rows->recNo() > 1);
    AclNext->setEnabled(!ADO_Rows->isEmpty() && ADO_Rows->recNo() < ADO_Rows->recordCount());
    AclSpread->setEnabled(row && !vEditing);
    AclImportFromExcel->setEnabled(row && !vEditing && vKind == PriceKind::Actual && vPrice == 0);
    ComboBox_Valuta->setEnabled(vEditing && vKind != PriceKind::Survey && vCurrency);
    ComboBox_Repair->setEnabled(!vEditing && vKind == PriceKind::Repair);
    CheckBox_GroupPrice->setEnabled(vEditing && vKind == PriceKind::Actual);
    BitBtn_SelectFormal->setEnabled(vEditing && vKind != PriceKind::Survey);
    for (QRadioButton *b : {RadioButton_Survey, RadioButton_Actual, RadioButton_Repair})
        b->setEnabled(!vEditing);
}

void TForm_Clr_Price::pCalTot()
{
    QVariantMap typed;
    for (auto it = fEdits(PriceKind::Actual).begin(); it != fEdits(PriceKind::Actual).end(); ++it)
        typed.insert(it.key(), it.value()->text());
    if (typed.value(QStringLiteral("TotFactor")).toString().isEmpty()) return;
    QVariantMap totals;
    if (!fServer([&] { totals = PriceData::fTotals(typed); })) return;
    for (const char *key : {"RialCentDiscount", "RialTax", "RialToll", "SumTot", "SumTotal"})
        fEdits(PriceKind::Actual)
            .value(QLatin1String(key))
            ->setText(fShown(totals.value(QLatin1String(key)).toDouble()));
}

void TForm_Clr_Price::pCalRTot()
{
    if (!vEditing || vKind != PriceKind::Repair) return;
    QVariantMap typed;
    for (auto it = fEdits(PriceKind::Repair).begin(); it != fEdits(PriceKind::Repair).end(); ++it)
        typed.insert(it.key(), it.value()->text());
    QVariantMap totals;
    if (!fServer([&] {
            totals =
                PriceData::fRepairTotals(ADO_Rows->value(QStringLiteral("DRecNo")).toInt(), vPrice, typed);
        }))
        return;
    for (const char *key : {"SumTot", "Tot", "RialTax", "RialToll", "TotValuta"})
        fEdits(PriceKind::Repair)
            .value(QLatin1String(key))
            ->setText(fShown(totals.value(QLatin1String(key)).toDouble()));
}

bool TForm_Clr_Price::fStandardRow() const
{
    return !ADO_Rows->isEmpty() && ADO_Rows->value(QStringLiteral("Standard")).toInt() == 1 &&
           StandardKinds.contains(vIndexDocument);
}

bool TForm_Clr_Price::fInvoiceRowAsked()
{
    // A row taken from a purchase invoice has its price from it.
    const int base = ADO_Rows->isEmpty() ? 0 : ADO_Rows->value(QStringLiteral("IndexAdvert")).toInt();
    return (base != 1167 && base != 1168) ||
           fMsgYesNo(
               QStringLiteral("برای فراخوانی مجدد قیمت  فاکتور ها باید سند حذف و مجدد فراخوانی  شود آیا "
                              "ادامه میدهید؟"),
               MsgDlgBtn::No) == mrYes;
}

void TForm_Clr_Price::AclEditExecute()
{
    if (!fInvoiceRowAsked()) return;
    QString refusal;
    if (!fServer([&] {
            refusal =
                PriceData::fEditRefusal(ADO_Rows->value(QStringLiteral("DRecNo")).toInt(), vKind, vPrice);
        }))
        return;
    if (!refusal.isEmpty()) {
        pMsgError(refusal);
        return;
    }
    vEditing = true;
    // A new estimate is dated at the item's last pricing when that is later than the document, anything else
    // at the document's date.
    QLineEdit *date = fEdits(vKind).value(QStringLiteral("Date"));
    if (date->text().isEmpty()) {
        QString preset;
        if (vKind == PriceKind::Survey)
            fServer([&] { preset = PriceData::fLastPriceDate(ADO_Rows->value(QStringLiteral("DRecNo"))); });
        const QString documentDate = PriceData::fDocumentDate(vHead);
        date->setText(preset > documentDate ? preset : documentDate);
        if (vKind == PriceKind::Actual && vIndexDocument == 1169)
            fEdits(vKind).value(QStringLiteral("FactorDate"))->setText(documentDate);
    }
    pLock();
    // A row not priced yet is offered the rate of its purchase contract.
    QLineEdit *contract = nullptr;
    if (vKind == PriceKind::Actual && vPrice == 0)
        fServer([&] {
            const QVariant rate = PriceData::fContractRate(ADO_Rows->value(QStringLiteral("DRecNo")));
            QLineEdit *edit = fEdits(vKind).value(QStringLiteral("RateFactor"));
            edit->setText(fShown(rate));
            if (!edit->text().isEmpty()) {
                pCalculatePrice(vKind);
                contract = edit;
            }
        });
    pSearchDefaultValue();
    if (contract)
        contract->setFocus();
    else
        fEdits(vKind)
            .value(vKind == PriceKind::Survey   ? QStringLiteral("Date")
                   : vKind == PriceKind::Actual ? QStringLiteral("FactorDate")
                                                : QStringLiteral("Date"))
            ->setFocus();
}

void TForm_Clr_Price::AclNewExecute()
{
    vPrice = 0;
    for (QLineEdit *e : fEdits(PriceKind::Repair))
        e->clear();
    AclEditExecute();
    if (!vEditing) {
        // Refused: the correction shown before stays shown.
        AclSearchExecute();
        return;
    }
    // A correction starts from the actual price's other costs, freight and currency.
    for (const char *column : {"Other", "CostCarry"})
        fEdits(PriceKind::Repair)
            .value(QLatin1String(column))
            ->setText(fEdits(PriceKind::Actual).value(QLatin1String(column))->text());
    const int currency = ComboBox_Valuta->findData(vActualValuta);
    ComboBox_Valuta->setCurrentIndex(vCurrency && currency > 0 ? currency : 0);
    pCalRTot();
}

void TForm_Clr_Price::AclOkExecute()
{
    // An actual price without an invoice rate is saved only when the user says so.
    if (vKind == PriceKind::Actual && fNumber(PriceKind::Actual, "RateFactor") == 0 &&
        fMsgYesNo(QStringLiteral("مبلغ واقعی نمی باشد آیا ادامه میدهید"), MsgDlgBtn::No) != mrYes) {
        fEdits(PriceKind::Actual).value(QStringLiteral("TotFactor"))->setFocus();
        return;
    }
    QVariantMap values;
    for (auto it = fEdits(vKind).begin(); it != fEdits(vKind).end(); ++it)
        values.insert(it.key(), it.value()->text());
    values.insert(QStringLiteral("RefValuta"), ComboBox_Valuta->currentData());
    values.insert(QStringLiteral("RNConsignor"), vRNConsignor);
    if (fServer(
            [&] {
                vPrice = PriceData::fSave(ADO_Rows->value(QStringLiteral("DRecNo")).toInt(), vKind, vPrice,
                                          values, vPriceVersion)
                             .RecNo;
            },
            [this] { AclSearchExecute(); })) {
        // The correction saved is the one shown.
        if (vKind == PriceKind::Repair) vRepairChosen = vPrice;
        AclSearchExecute();
    }
}

void TForm_Clr_Price::AclDeleteExecute()
{
    if (vPrice == 0 || !fInvoiceRowAsked() ||
        fMsgYesNo(QStringLiteral("آیا حذف شود؟"), MsgDlgBtn::No) != mrYes)
        return;
    if (fServer([&] { PriceData::fDelete(vPrice); })) AclSearchExecute();
}

void TForm_Clr_Price::AclUndoExecute()
{
    AclSearchExecute();
}

void TForm_Clr_Price::reject()
{
    close();
}

void TForm_Clr_Price::closeEvent(QCloseEvent *event)
{
    // A price being edited is saved, dropped or kept open, as the user answers.
    if (vEditing) {
        const int answer = fMsgSave();
        if (answer == mrYes)
            AclOkExecute();
        else if (answer == mrNo)
            AclUndoExecute();
        if (vEditing) {
            event->ignore();
            return;
        }
    }
    QDialog::reject();
    event->accept();
}

void TForm_Clr_Price::AclBackExecute()
{
    // The row being edited is saved first; a failed save keeps the form on it.
    if (vEditing) AclOkExecute();
    if (vEditing) return;
    ADO_Rows->prior();
    pShowRow();
}

void TForm_Clr_Price::AclNextExecute()
{
    const bool wasEditing = vEditing;
    if (vEditing) AclOkExecute();
    if (vEditing) return;
    ADO_Rows->next();
    pShowRow();
    if (wasEditing && AclEdit->isEnabled()) AclEditExecute();
}

void TForm_Clr_Price::pSelectFormal()
{
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {2, 3};
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"), filter,
                       false);
    if (picker.exec() != QDialog::Accepted || picker.vCodeFormal.isEmpty()) return;
    vRNConsignor = picker.vRNFormal.toInt();
    MyEdit_CodeFormal->setText(picker.vCodeFormal);
}

void TForm_Clr_Price::pGroupItemChanged(QListWidgetItem *item)
{
    static const QMap<QString, QString> missing{
        {QStringLiteral("FactorDate"), QStringLiteral("تاریخ فاکتور وارد نشده است")},
        {QStringLiteral("FactorNo"), QStringLiteral("شماره فاکتور وارد نشده")},
        {QStringLiteral("RateFactor"), QStringLiteral("نرخ وارد نشده است")},
        {QStringLiteral("Tax"), QStringLiteral("مالیات بر ارزش افزوده وارد نشده است")},
        {QStringLiteral("Toll"), QStringLiteral("عوارش بر ارزش افزوده وارد نشده است")}};
    const QString column = item->data(Qt::UserRole).toString();
    if (item->checkState() != Qt::Checked) {
        vRemembered.remove(column);
        return;
    }
    QLineEdit *edit = fEdits(PriceKind::Actual).value(column);
    if (edit->text().trimmed().isEmpty()) {
        QSignalBlocker block(CheckListBox);
        item->setCheckState(Qt::Unchecked);
        edit->setFocus();
        pBalloonHint(QStringLiteral("خطا"), missing.value(column), BalloonFlags::bfError);
        return;
    }
    vRemembered.insert(column, edit->text());
}

void TForm_Clr_Price::pSearchDefaultValue()
{
    if (CheckBox_GroupPrice->isHidden() || !CheckBox_GroupPrice->isChecked() || vKind != PriceKind::Actual)
        return;
    for (auto it = vRemembered.begin(); it != vRemembered.end(); ++it)
        fEdits(PriceKind::Actual).value(it.key())->setText(it.value());
    // The invoice amount follows a remembered rate.
    if (vRemembered.contains(QStringLiteral("RateFactor")))
        fEdits(PriceKind::Actual)
            .value(QStringLiteral("TotFactor"))
            ->setText(fShownAmount(
                fRoundTo(0, fStrToNumber(vRemembered.value(QStringLiteral("RateFactor"))) * fQty())));
    pCalTot();
}

void TForm_Clr_Price::ToolButton_ApplyAllClick()
{
    if (!vEditing) AclEditExecute();
    while (vEditing) {
        if (ADO_Rows->recNo() >= ADO_Rows->recordCount()) {
            AclOkExecute();
            if (!vEditing)
                pBalloonHint(QStringLiteral("توجه"), QStringLiteral("اطلاعات ذخیره شد"),
                             BalloonFlags::bfInfo);
            return;
        }
        const int row = ADO_Rows->recNo();
        AclNextExecute();
        // A refused save keeps the form on its row, editing, with the refusal shown.
        if (ADO_Rows->recNo() == row) return;
    }
}

void TForm_Clr_Price::AclSpreadExecute()
{
    TForm_Clr_CostCarryGeneric spread(vHead, this);
    spread.exec();
    AclSearchExecute();
}

bool fSpreadDenied(int kind, bool takeBack)
{
    const QString table = QStringLiteral("[dbo].[Tbl_Clr_CostCarry]");
    if (takeBack)
        return kind == 1002 && (fAccessDenied(QStringLiteral("حذف"), 1250, 0, false, table) ||
                                fAccessDenied(QStringLiteral("حذف"), 1255, 0, false, table));
    return (kind == 1002 || kind == 1167) &&
           (fAccessDenied(QStringLiteral("ويرايش"), 1249, 0, false, table) ||
            fAccessDenied(QStringLiteral("ويرايش"), 1254, 0, false, table));
}

TForm_Clr_CostCarryGeneric::TForm_Clr_CostCarryGeneric(int head, QWidget *parent)
    : QDialog(parent), vHead(head)
{
    setObjectName(QStringLiteral("Form_Clr_CostCarryGeneric"));
    setWindowTitle(QStringLiteral("تسهيم"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *modes = new QGroupBox(this);
    auto *m = new QHBoxLayout(modes);
    RadioButton_CostCarry = new QRadioButton(QStringLiteral("هزينه حمل"), modes);
    RadioButton_Discount = new QRadioButton(QStringLiteral("تخفيف"), modes);
    RadioButton_CostCarry->setChecked(true);
    m->addWidget(RadioButton_CostCarry);
    m->addWidget(RadioButton_Discount);
    layout->addWidget(modes);
    auto *bases = new QGroupBox(QStringLiteral("انواع تسهيم"), this);
    auto *b = new QHBoxLayout(bases);
    RadioButton_Value = new QRadioButton(QStringLiteral("به نسبت مقدار"), bases);
    RadioButton_Price = new QRadioButton(QStringLiteral("به نسبت مبلغ"), bases);
    RadioButton_Equal = new QRadioButton(QStringLiteral("به نسبت مساوي"), bases);
    RadioButton_Value->setChecked(true);
    for (QRadioButton *r : {RadioButton_Value, RadioButton_Price, RadioButton_Equal})
        b->addWidget(r);
    layout->addWidget(bases);
    auto *form = new QFormLayout;
    MyEdit_Tot = new QLineEdit(this);
    MyEdit_Tot->setObjectName(QStringLiteral("MyEdit_Tot"));
    form->addRow(QStringLiteral("مبلغ تسهيم :"), MyEdit_Tot);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    AclOk = fButton(this, "AclOk", QStringLiteral("تسهيم هزينه"));
    AclDelete = fButton(this, "AclDelete", QStringLiteral("حذف"));
    buttons->addWidget(AclOk);
    buttons->addWidget(AclDelete);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(AclOk, &QPushButton::clicked, this, &TForm_Clr_CostCarryGeneric::AclOkExecute);
    connect(AclDelete, &QPushButton::clicked, this, &TForm_Clr_CostCarryGeneric::AclDeleteExecute);
    connect(RadioButton_CostCarry, &QRadioButton::toggled, this, &TForm_Clr_CostCarryGeneric::pLoad);
    fServer([&] { vIndexDocument = PriceData::fDocumentKind(vHead); });
    pLoad();
    // The spread of purchase order costs is purchasing's, offered here when it is installed.
    Registry::fCallHook(QStringLiteral("TForm_Clr_CostCarryGeneric.pAttachCompanions"),
                        {QVariant::fromValue<QObject *>(this)});
}

SpreadMode TForm_Clr_CostCarryGeneric::fMode() const
{
    return RadioButton_Discount->isChecked() ? SpreadMode::Discount : SpreadMode::Freight;
}

void TForm_Clr_CostCarryGeneric::pLoad()
{
    fServer([&] {
        QString total;
        int basis = 1;
        const bool stored = PriceData::fStoredSpread(vHead, fMode(), &total, &basis);
        MyEdit_Tot->setText(total);
        (basis == 2   ? RadioButton_Price
         : basis == 3 ? RadioButton_Equal
                      : RadioButton_Value)
            ->setChecked(true);
        AclDelete->setEnabled(stored);
    });
}

void TForm_Clr_CostCarryGeneric::AclOkExecute()
{
    const SpreadBasis basis = RadioButton_Price->isChecked()   ? SpreadBasis::Amount
                              : RadioButton_Equal->isChecked() ? SpreadBasis::Equal
                                                               : SpreadBasis::Quantity;
    if (fSpreadDenied(vIndexDocument, false)) return;
    if (fStrToNumber(MyEdit_Tot->text()) <= 0) {
        pMsgEnter(QStringLiteral("مبلغ تسهيم"));
        return;
    }
    if (fServer([&] { PriceData::fSpread(vHead, fMode(), basis, MyEdit_Tot->text()); })) pLoad();
}

void TForm_Clr_CostCarryGeneric::AclDeleteExecute()
{
    if (fSpreadDenied(vIndexDocument, true)) return;
    if (fServer([&] { PriceData::fSpread(vHead, fMode(), SpreadBasis::Quantity, QString()); })) pLoad();
}

TForm_Clr_AllPrice::TForm_Clr_AllPrice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_AllPrice"));
    setWindowTitle(QStringLiteral("قيمت گذاري"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Rows = new DataSet(this);
    ADO_Cardex = new DataSet(this);
    auto *layout = new QVBoxLayout(this);
    Label_Item = new QLabel(this);
    layout->addWidget(Label_Item);
    Label_Units = new QLabel(this);
    Label_Units->setObjectName(QStringLiteral("Label_Units"));
    layout->addWidget(Label_Units);
    MyDBGrid_Cardex = fListGrid(ADO_Cardex,
                                {{QStringLiteral("Status"), QStringLiteral("وضعيت")},
                                 {QStringLiteral("Date"), QStringLiteral("تاريخ")},
                                 {QStringLiteral("Value"), QStringLiteral("مقدار")},
                                 {QStringLiteral("Rate"), QStringLiteral("نرخ")},
                                 {QStringLiteral("Tot"), QStringLiteral("مبلغ")}},
                                this);
    layout->addWidget(MyDBGrid_Cardex);
    Label_Sum = new QLabel(this);
    layout->addWidget(Label_Sum);
    auto *buttons = new QHBoxLayout;
    QPushButton *back = fButton(this, "AclBack", QStringLiteral("سطر قبل"));
    QPushButton *next = fButton(this, "AclNext", QStringLiteral("سطر بعد"));
    buttons->addWidget(back);
    buttons->addWidget(next);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, [this] {
        ADO_Rows->prior();
        pShowRow();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        ADO_Rows->next();
        pShowRow();
    });
    resize(700, 420);
}

void TForm_Clr_AllPrice::pShowDocument(int head, int drecno)
{
    fServer([&] {
        ADO_Rows->close();
        const SqlStatement rows = PriceData::fRows(head);
        ADO_Rows->setSql(rows.sql, rows.values);
        ADO_Rows->open();
    });
    for (int i = 1; i <= ADO_Rows->recordCount(); ++i) {
        ADO_Rows->setRecNo(i);
        if (ADO_Rows->value(QStringLiteral("DRecNo")).toInt() == drecno) break;
    }
    pShowRow();
}

void TForm_Clr_AllPrice::pShowRow()
{
    static const QStringList methods{QString(), QStringLiteral("ميانگين موزون متحرک"), QStringLiteral("FIFO"),
                                     QStringLiteral("شناسايي ويژه")};
    const int method = ADO_Rows->isEmpty() ? 0 : ADO_Rows->value(QStringLiteral("StylePrice")).toInt();
    Label_Item->setText(
        ADO_Rows->isEmpty()
            ? QString()
            : QStringLiteral("کد کالا : %1   عنوان کالا : %2   روش قيمت گذاري : %3   مقدار : %4")
                  .arg(ADO_Rows->asString(QStringLiteral("CodeObject")),
                       ADO_Rows->asString(QStringLiteral("NameObject")).trimmed(), methods.value(method),
                       fShown(ADO_Rows->value(QStringLiteral("Value")))));
    // An item without a second unit shows none.
    Label_Units->setText(
        ADO_Rows->isEmpty() ? QString()
                            : QStringLiteral("واحد سنجش اصلي : %1   واحد سنجش فرعي : %2   واحد سنجش سند : %3")
                                  .arg(ADO_Rows->asString(QStringLiteral("PriScrupleName")).trimmed(),
                                       ADO_Rows->asString(QStringLiteral("ForScrupleName")).trimmed(),
                                       ADO_Rows->asString(QStringLiteral("NameScruple")).trimmed()));
    fServer([&] {
        ADO_Cardex->close();
        const SqlStatement cardex = PriceData::fCardexRows(
            ADO_Rows->isEmpty() ? QVariant(0) : ADO_Rows->value(QStringLiteral("DRecNo")));
        ADO_Cardex->setSql(cardex.sql, cardex.values);
        ADO_Cardex->open();
    });
    Money sum;
    for (int i = 0; i < ADO_Cardex->recordCount(); ++i)
        sum += Money::fromText(ADO_Cardex->valueAt(i, QStringLiteral("Tot")).toString()).value_or(Money());
    Label_Sum->setText(QStringLiteral("جمع : ") + fFormatNumber(sum));
}

void TForm_Clr_Price::AclImportFromExcelExecute()
{
    // The warehouse documents' workbook, the serial in AH.
    ClrExcelImport::Columns columns = ClrExcelImport::fDocumentColumns();
    columns.append({QStringLiteral("SerialObject"), QStringLiteral("سریال")});
    const int head = vHead;
    const int drecno = ADO_Rows->value(QStringLiteral("DRecNo")).toInt();
    ClrExcelImport::fRun(
        this, columns, QStringLiteral("فرمت ورودی از اکسل رسید و حواله های انبار"),
        [head](const QList<QVariantMap> &rows) { return PriceData::fImportPrices(head, rows); });
    pShowDocument(vHead, drecno);
}
