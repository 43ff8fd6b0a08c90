#include "accounts/Unit_Sal_Accounting.h"

#include "accounts/Unit_Sal_PostingData.h"
#include "data/DataSet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace {
QCheckBox *fCheck(const char *name, const QString &caption, bool on, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(on);
    return box;
}

QRadioButton *fRadio(const char *name, const QString &caption, QWidget *parent)
{
    auto *radio = new QRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}
} // namespace

TForm_Sal_Accounting::TForm_Sal_Accounting(QWidget *parent) : TForm_Acc_Posting(fSalPostingModule(), parent)
{
    setObjectName(QStringLiteral("Form_Sal_Accounting"));
    ADO_TempAccounting = ADO_Lines;
    auto *goods = new QGroupBox(QStringLiteral("تنظيمات کالا"), this);
    auto *goodsLayout = new QHBoxLayout(goods);
    RadioButton_Object1 = fRadio("RadioButton_Object1", QStringLiteral("به تفکيک سند"), goods);
    RadioButton_Object2 = fRadio("RadioButton_Object2", QStringLiteral("تجمع همه کالاها"), goods);
    RadioButton_Object3 = fRadio("RadioButton_Object3", QStringLiteral("تجميع بر اساس گروه کالا"), goods);
    RadioButton_Object4 = fRadio("RadioButton_Object4", QStringLiteral("به تفکيک کالا"), goods);
    RadioButton_Object5 = fRadio("RadioButton_Object5", QStringLiteral("به تفکيک سند و کالا"), goods);
    RadioButton_Object1->setChecked(true);
    for (QRadioButton *radio : {RadioButton_Object1, RadioButton_Object2, RadioButton_Object3,
                                RadioButton_Object4, RadioButton_Object5})
        goodsLayout->addWidget(radio);
    auto *factors = new QGroupBox(QStringLiteral("تنظيمات عوامل"), this);
    auto *factorsLayout = new QHBoxLayout(factors);
    CheckBox_Add = fCheck("CheckBox_Add", QStringLiteral("تجميع عوامل افزاينده"), true, factors);
    CheckBox_Sub = fCheck("CheckBox_Sub", QStringLiteral("تجميع عوامل کاهنده"), true, factors);
    factorsLayout->addWidget(CheckBox_Add);
    factorsLayout->addWidget(CheckBox_Sub);
    auto *customer = new QGroupBox(QStringLiteral("تنظيمات مشتري"), this);
    auto *customerLayout = new QHBoxLayout(customer);
    CheckBox_Customer = fCheck("CheckBox_Customer", QStringLiteral("تجميع کلي مشتري"), true, customer);
    customerLayout->addWidget(CheckBox_Customer);
    chk_Description = fCheck("chk_Description", QStringLiteral("نمایش شرح ثابت"), false, this);
    fOptionsLayout()->addWidget(goods);
    fOptionsLayout()->addWidget(factors);
    fOptionsLayout()->addWidget(customer);
    fOptionsLayout()->addWidget(chk_Description);
    resize(1280, 680);
}

void TForm_Sal_Accounting::pConfigue(const QList<int> &documents, bool isSale, int kindIndex,
                                     const QString &documentDate)
{
    vDocuments = documents;
    vIsSale = isSale;
    vKindIndex = kindIndex;
    pSetDocumentDate(documentDate);
    // The currency columns only for a currency run.
    pShowCurrency(kindIndex == 2);
}

SalePostingOptions TForm_Sal_Accounting::fOptions() const
{
    SalePostingOptions options;
    options.IndexObject = RadioButton_Object2->isChecked()   ? 2
                          : RadioButton_Object3->isChecked() ? 3
                          : RadioButton_Object4->isChecked() ? 4
                          : RadioButton_Object5->isChecked() ? 5
                                                             : 1;
    options.CheckFormal = CheckBox_Customer->isChecked() ? 1 : 0;
    options.CheckAdd = CheckBox_Add->isChecked() ? 1 : 0;
    options.CheckSub = CheckBox_Sub->isChecked() ? 1 : 0;
    options.CheckDefaultDes = chk_Description->isChecked() ? 1 : 0;
    return options;
}

PostingTotals TForm_Sal_Accounting::fBuildLines()
{
    return fBuildSalePosting(vDocuments, vIsSale, vKindIndex == 2, fOptions());
}

void TForm_Sal_Accounting::AclRefreshExecute()
{
    if (BitBtn_Refresh->isEnabled()) fLoadLines([this] { return fRegroupSalePosting(fOptions()); });
}
