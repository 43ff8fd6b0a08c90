#include "pricing/Unit_Sal_SetPrice.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "pricing/Unit_Sal_SetPriceData.h"
#include "text/Money.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

using namespace SalePriceTools;

namespace {
TMyEdit *fNumberEdit(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(edReal);
    edit->SetUseSaparator(true);
    edit->SetSaparator(u',');
    edit->setAlignment(Qt::AlignLeft);
    return edit;
}
} // namespace

TForm_Sal_SetPrice::TForm_Sal_SetPrice(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SetPrice"));
    setWindowTitle(QStringLiteral("عملکرد قيمت"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    for (QAction *hidden :
         {AclNew, AclEdit, AclDelete, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        hidden->setVisible(false);
    AclOk->setEnabled(true);
    AclOk->setText(QStringLiteral("تاييد"));
    AclExit->setText(QStringLiteral("خروج"));
    AclPreview =
        fAddAction("AclPreview", QStringLiteral("پیش نمایش تغییرات"), [this] { AclPreviewExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclOk, AclPreview, AclExit});

    // The declaration, offered only when the owner gave none.
    ComboBox_Declaration = new QComboBox(this);
    ComboBox_Declaration->setObjectName(QStringLiteral("ComboBox_Declaration"));
    ComboBox_Declaration->setMinimumWidth(320);
    auto *declaration = new QHBoxLayout;
    Label_Declaration = new QLabel(QStringLiteral("اعلامیه قیمت :"), this);
    declaration->addWidget(Label_Declaration);
    declaration->addWidget(ComboBox_Declaration, 1);

    auto *operation = new QGroupBox(QStringLiteral("عمليات"), this);
    RadioButton_Increase = new QRadioButton(QStringLiteral("افزايش"), operation);
    RadioButton_Decrease = new QRadioButton(QStringLiteral("کاهش"), operation);
    RadioButton_Increase->setChecked(true);
    CheckBox_Round = new QCheckBox(QStringLiteral("گرد کردن اعداد"), operation);
    auto *operationLayout = new QVBoxLayout(operation);
    operationLayout->addWidget(RadioButton_Increase);
    operationLayout->addWidget(RadioButton_Decrease);
    operationLayout->addWidget(CheckBox_Round);

    auto *rounding = new QGroupBox(QStringLiteral("گرد کردن مقادیر"), this);
    MyEdit_Base = fNumberEdit(rounding, "MyEdit_Base");
    MyEdit_Base->setEnabled(false);
    ComboBox_RoundMode = new QComboBox(rounding);
    ComboBox_RoundMode->setObjectName(QStringLiteral("ComboBox_RoundMode"));
    ComboBox_RoundMode->addItems({QStringLiteral("گرد کردن استاندارد"), QStringLiteral("گرد به بالا"),
                                  QStringLiteral("گرد کردن به پایین")});
    auto *roundingLayout = new QVBoxLayout(rounding);
    auto *baseRow = new QHBoxLayout;
    baseRow->addWidget(new QLabel(QStringLiteral("مبنا:"), rounding));
    baseRow->addWidget(MyEdit_Base, 1);
    baseRow->addWidget(new QLabel(QStringLiteral("ریال ایران"), rounding));
    roundingLayout->addLayout(baseRow);
    roundingLayout->addWidget(ComboBox_RoundMode);

    auto *kind = new QGroupBox(QStringLiteral("عملکرد"), this);
    RadioButton_Amount = new QRadioButton(QStringLiteral("مبلغ"), kind);
    RadioButton_Percent = new QRadioButton(QStringLiteral("درصد"), kind);
    RadioButton_Percent->setChecked(true);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(RadioButton_Amount);
    kindLayout->addWidget(RadioButton_Percent);

    auto *change = new QGroupBox(QStringLiteral("افزایش/کاهش"), this);
    MyEdit_Amount = fNumberEdit(change, "MyEdit_Amount");
    Label_Unit = new QLabel(QStringLiteral("درصد"), change);
    auto *changeLayout = new QHBoxLayout(change);
    changeLayout->addWidget(new QLabel(QStringLiteral("مقدار :"), change));
    changeLayout->addWidget(MyEdit_Amount, 1);
    changeLayout->addWidget(Label_Unit);

    auto *basis = new QGroupBox(QStringLiteral("نسبت به "), this);
    RadioButton_LastPrice = new QRadioButton(QStringLiteral("آخرين مبلغ"), basis);
    RadioButton_CurrentPrice = new QRadioButton(QStringLiteral("مبلغ سند جاري"), basis);
    RadioButton_FixedPrice = new QRadioButton(QStringLiteral("مبلغ ثابت"), basis);
    RadioButton_LastPrice->setChecked(true);
    auto *basisLayout = new QVBoxLayout(basis);
    basisLayout->addWidget(RadioButton_LastPrice);
    basisLayout->addWidget(RadioButton_CurrentPrice);
    basisLayout->addWidget(RadioButton_FixedPrice);

    for (QRadioButton *button : {RadioButton_LastPrice, RadioButton_CurrentPrice, RadioButton_FixedPrice})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) pBasisChanged();
        });
    connect(RadioButton_Percent, &QRadioButton::toggled, this, [this] { pKindChanged(); });
    connect(CheckBox_Round, &QCheckBox::toggled, this, [this](bool on) { pRoundChanged(on); });

    ADO_Preview = new DataSet(this);
    MyDBGrid_Preview = new TMyDBGrid(this);
    MyDBGrid_Preview->setObjectName(QStringLiteral("MyDBGrid_Preview"));
    MyDBGrid_Preview->SetReadOnly(true);
    static const struct
    {
        const char *field;
        const char *caption;
        int width;
        bool amount;
    } columns[] = {{"RowNo", "رديف", 45, false},
                   {"ObjectCode", "کد محصول", 90, false},
                   {"ObjectName", "عنوان محصول", 180, false},
                   {"ScrupleName", "واحد سنجش", 80, false},
                   {"OldRate", "فی فعلی", 100, true},
                   {"BaseRate", "مبنا", 100, true},
                   {"NewRate", "فی جدید", 100, true},
                   {"Outcome", "نتیجه", 70, false},
                   {"Reason", "علت", 260, false}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Preview->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        column->SetWidth(c.width);
        if (c.amount) column->SetUseSaparator(true);
    }
    MyDBGrid_Preview->SetDataSource(ADO_Preview);

    auto *top = new QHBoxLayout;
    top->addWidget(operation);
    top->addWidget(rounding);
    top->addWidget(kind);
    top->addWidget(change, 1);
    top->addWidget(basis);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(declaration);
    layout->addLayout(top);
    layout->addWidget(MyDBGrid_Preview, 1);
    resize(1000, 560);
    pFillDeclarations();
}

TForm_Sal_SetPrice::~TForm_Sal_SetPrice() = default;

void TForm_Sal_SetPrice::pSetTarget(const BulkTarget &target, const QString &valutaName)
{
    vTarget = target;
    vHasTarget = true;
    vValutaName = valutaName;
    ComboBox_Declaration->setVisible(false);
    Label_Declaration->setVisible(false);
    pKindChanged();
}

void TForm_Sal_SetPrice::pFillDeclarations()
{
    ComboBox_Declaration->clear();
    for (const SalPriceDeclaration &declaration : fSalConfirmedDeclarations())
        ComboBox_Declaration->addItem(QStringLiteral("شماره %1 - تاریخ %2 - %3")
                                          .arg(declaration.number, declaration.start, declaration.valuta.toString()),
                                      QVariantList{declaration.recNo, declaration.valuta});
    connect(ComboBox_Declaration, &QComboBox::currentIndexChanged, this, [this] { pKindChanged(); });
}

bool TForm_Sal_SetPrice::fTarget(BulkTarget &target)
{
    if (vHasTarget) {
        target = vTarget;
        return true;
    }
    if (ComboBox_Declaration->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("اعلامیه قیمت"));
        return false;
    }
    target = BulkTarget();
    target.recNo = ComboBox_Declaration->currentData().toList().value(0).toInt();
    return true;
}

void TForm_Sal_SetPrice::pBasisChanged()
{
    // A fixed price is an amount, whatever the direction.
    const bool fixed = RadioButton_FixedPrice->isChecked();
    if (fixed && RadioButton_Percent->isChecked()) RadioButton_Amount->setChecked(true);
    RadioButton_Amount->setEnabled(!fixed);
    RadioButton_Percent->setEnabled(!fixed);
    pKindChanged();
}

void TForm_Sal_SetPrice::pKindChanged()
{
    QString valuta = vValutaName;
    if (!vHasTarget && ComboBox_Declaration->currentIndex() >= 0)
        valuta = ComboBox_Declaration->currentData().toList().value(1).toString();
    Label_Unit->setText(RadioButton_Percent->isChecked() && RadioButton_Percent->isEnabled()
                            ? QStringLiteral("درصد")
                            : valuta);
}

void TForm_Sal_SetPrice::pRoundChanged(bool round)
{
    MyEdit_Base->setEnabled(round);
    MyEdit_Base->setText(round ? QStringLiteral("10,000") : QString());
}

bool TForm_Sal_SetPrice::fChange(BulkChange &change)
{
    change = BulkChange();
    change.decrease = RadioButton_Decrease->isChecked();
    change.basis = RadioButton_FixedPrice->isChecked()     ? BulkBasis::FixedPrice
                   : RadioButton_CurrentPrice->isChecked() ? BulkBasis::CurrentPrice
                                                           : BulkBasis::LastPrice;
    change.percent = change.basis != BulkBasis::FixedPrice && RadioButton_Percent->isChecked();
    const QString amount = MyEdit_Amount->MainValue().trimmed();
    const std::optional<Money> value = amount.isEmpty() ? Money() : Money::fromText(amount);
    if (!value) {
        pMsgInvalid(QStringLiteral("مقدار"));
        MyEdit_Amount->setFocus();
        return false;
    }
    change.amount = *value;
    if (change.percent && (change.amount.isNegative() || Money::fromText(u"100").value() < change.amount)) {
        pMsgError(QStringLiteral("مقدار درصد بیش از 100 است."));
        MyEdit_Amount->setFocus();
        return false;
    }
    change.round = CheckBox_Round->isChecked();
    if (change.round) {
        const QString base = MyEdit_Base->MainValue().trimmed();
        const std::optional<Money> rounding = base.isEmpty() ? Money::fromText(u"1") : Money::fromText(base);
        if (!rounding || rounding->isNegative() || rounding->isZero()) {
            pMsgError(QStringLiteral("مبنای گرد کردن باید بیشتر از صفر باشد."));
            MyEdit_Base->setFocus();
            return false;
        }
        change.roundBase = *rounding;
        change.roundMode = ComboBox_RoundMode->currentIndex();
    }
    return true;
}

bool TForm_Sal_SetPrice::AclPreviewExecute()
{
    BulkTarget target;
    BulkChange change;
    if (!fTarget(target) || !fChange(change)) return false;
    try {
        pSalOpenBulkPreview(*ADO_Preview, target, change);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    return true;
}

void TForm_Sal_SetPrice::AclOkExecute()
{
    BulkTarget target;
    BulkChange change;
    if (!fTarget(target) || !fChange(change)) return;
    // What will change is shown first, and asked about.
    if (!AclPreviewExecute()) return;
    const int rows = ADO_Preview->rowCount();
    int changing = 0;
    for (int row = 0; row < rows; ++row)
        if (ADO_Preview->valueAt(row, QStringLiteral("Changed")).toInt() == 1) ++changing;
    if (changing == 0) {
        pMsgInfo(QStringLiteral("قیمت هیچ سطری تغییر نمی کند."));
        return;
    }
    const QString question =
        changing == rows
            ? QStringLiteral("قیمت %1 سطر تغییر می کند. ادامه می دهید؟").arg(changing)
            : QStringLiteral(
                  "قیمت %1 سطر از %2 سطر تغییر می کند و بقیه به علتی که در فهرست آمده است تغییر نمی کند. "
                  "ادامه می دهید؟")
                  .arg(changing)
                  .arg(rows);
    if (fMsgYesNo(question) != mrYes) return;
    QList<BulkLine> lines;
    try {
        lines = fBulkChange(target, change, true);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    vChanged = int(std::count_if(lines.begin(), lines.end(), [](const BulkLine &l) { return l.changed; }));
    pMsgInfo(QStringLiteral("قیمت %1 سطر تغییر کرد.").arg(vChanged));
    accept();
}
