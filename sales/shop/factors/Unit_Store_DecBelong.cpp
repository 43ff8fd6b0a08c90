#include "shop/factors/Unit_Store_DecBelong.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shop/factors/Unit_Sal_StoreDetailQtyBelong.h"
#include "shop/factors/Unit_Store_FactorsData.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

TForm_Store_DecBelong::TForm_Store_DecBelong(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Store_DecBelong"));
    setWindowTitle(QStringLiteral("تخفيفات فروش فروشگاهي"));
    setLayoutDirection(Qt::RightToLeft);

    ToolButton_Exit = new QToolButton(this);
    ToolButton_Exit->setObjectName(QStringLiteral("ToolButton_Exit"));
    ToolButton_Exit->setText(QStringLiteral("خروج"));
    ToolButton_Ok = new QToolButton(this);
    ToolButton_Ok->setObjectName(QStringLiteral("ToolButton_Ok"));
    ToolButton_Ok->setText(QStringLiteral("تاييد"));
    MyEdit_DecRateAmount = new TMyEdit(this);
    MyEdit_DecRateAmount->setObjectName(QStringLiteral("MyEdit_DecRateAmount"));
    MyEdit_DecRateAmount->SetEditMode(edDigit);
    MyEdit_DecRateAmount->SetUseSaparator(true);
    MyEdit_DecCentAmount = new TMyEdit(this);
    MyEdit_DecCentAmount->setObjectName(QStringLiteral("MyEdit_DecCentAmount"));
    MyEdit_DecCentAmount->SetEditMode(edDigit);
    MyEdit_DecCentAmount->setMaxLength(3);
    Label_Rial = new QLabel(QStringLiteral("ريال"), this);
    Label_Cent = new QLabel(QStringLiteral("درصد"), this);
    Label_DecRate = new QLabel(this);
    Label_DecCent = new QLabel(this);

    GroupBox_Dec = new QGroupBox(QStringLiteral("مقدار تخفيف"), this);
    auto *grid = new QGridLayout(GroupBox_Dec);
    grid->addWidget(MyEdit_DecRateAmount, 0, 0);
    grid->addWidget(Label_Rial, 0, 1);
    grid->addWidget(Label_DecRate, 0, 2);
    grid->addWidget(MyEdit_DecCentAmount, 1, 0);
    grid->addWidget(Label_Cent, 1, 1);
    grid->addWidget(Label_DecCent, 1, 2);
    auto *bar = new QHBoxLayout;
    bar->addWidget(ToolButton_Ok);
    bar->addStretch();
    bar->addWidget(ToolButton_Exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(GroupBox_Dec);

    // One box at a time: typing in one empties the other.
    connect(MyEdit_DecRateAmount, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty()) MyEdit_DecCentAmount->clear();
        vAmount = text;
    });
    connect(MyEdit_DecCentAmount, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.isEmpty()) MyEdit_DecRateAmount->clear();
        vAmount = text;
    });
    connect(ToolButton_Ok, &QToolButton::clicked, this, [this] { ToolButton_OkClick(); });
    connect(ToolButton_Exit, &QToolButton::clicked, this, &QDialog::reject);
}

TForm_Store_DecBelong::~TForm_Store_DecBelong() = default;

void TForm_Store_DecBelong::pConfigBelong(int refRecNo)
{
    vRRecNo = refRecNo;
}

bool TForm_Store_DecBelong::ShowForm(int refRecNo)
{
    TForm_Store_DecBelong form(QApplication::activeWindow());
    form.pConfigBelong(refRecNo);
    form.exec();
    return form.vStored;
}

void TForm_Store_DecBelong::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The company's discount factors name the two boxes; a box whose factor is not defined is hidden.
    QString amountName, percentName;
    try {
        StoreFactorsData::pDiscountNames(&amountName, &percentName);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Label_DecRate->setText(amountName);
    Label_DecCent->setText(percentName);
    for (QWidget *w : {static_cast<QWidget *>(MyEdit_DecRateAmount), static_cast<QWidget *>(Label_Rial),
                       static_cast<QWidget *>(Label_DecRate)})
        w->setVisible(!amountName.isEmpty());
    for (QWidget *w : {static_cast<QWidget *>(MyEdit_DecCentAmount), static_cast<QWidget *>(Label_Cent),
                       static_cast<QWidget *>(Label_DecCent)})
        w->setVisible(!percentName.isEmpty());
    adjustSize();
}

void TForm_Store_DecBelong::ToolButton_OkClick()
{
    const QString plain = QString(vAmount).remove(u',').trimmed();
    if (plain.isEmpty() || plain.toDouble() == 0) return;
    const bool byAmount = !MyEdit_DecRateAmount->text().trimmed().isEmpty();
    try {
        vStored = StoreFactorsData::fDiscount(vRRecNo, byAmount ? plain : QString(),
                                              byAmount ? QString() : plain) > 0;
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &e) {
        // The till reads the sale's rows again once the dialog closes.
        TForm_Sal_StoreDetailQtyBelong::fRefused(e, vRRecNo);
    }
    accept();
}
