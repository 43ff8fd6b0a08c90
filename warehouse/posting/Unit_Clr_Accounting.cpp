#include "posting/Unit_Clr_Accounting.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "posting/Unit_Clr_PostingData.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {
QCheckBox *fCheck(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

TForm_Clr_Accounting::TForm_Clr_Accounting(QWidget *parent)
    : TForm_Clr_Accounting(fClrPostingModule(), parent)
{
}

TForm_Clr_Accounting::TForm_Clr_Accounting(const PostingModule &module, QWidget *parent)
    : TForm_Acc_Posting(module, parent)
{
    setObjectName(QStringLiteral("Form_Clr_Accounting"));
    CADO_Accounting = ADO_Lines;
    auto *stock = new QGroupBox(QStringLiteral("موجودي"), this);
    auto *stockLayout = new QHBoxLayout(stock);
    CheckBox_Inv1 = fCheck("CheckBox_Inv1", QStringLiteral("تفکيک انبار"), stock);
    CheckBox_Inv2 = fCheck("CheckBox_Inv2", QStringLiteral("تفکيک سند"), stock);
    CheckBox_Inv3 = fCheck("CheckBox_Inv3", QStringLiteral("تفکيک کالا"), stock);
    CheckBox_Tax = fCheck("CheckBox_Tax", QStringLiteral("تجميع ماليات"), stock);
    CheckBox_Toll = fCheck("CheckBox_Toll", QStringLiteral("تجميع عوارض"), stock);
    for (QCheckBox *box : {CheckBox_Inv1, CheckBox_Inv2, CheckBox_Inv3, CheckBox_Tax, CheckBox_Toll})
        stockLayout->addWidget(box);
    // One way of dividing the stock lines at a time.
    for (QCheckBox *box : {CheckBox_Inv1, CheckBox_Inv2, CheckBox_Inv3})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (!on) return;
            for (QCheckBox *other : {CheckBox_Inv1, CheckBox_Inv2, CheckBox_Inv3})
                if (other != box) other->setChecked(false);
        });
    auto *counter = new QGroupBox(QStringLiteral("طرف مقابل موجودي"), this);
    auto *counterLayout = new QHBoxLayout(counter);
    CheckBox_Cost = fCheck("CheckBox_Cost", QStringLiteral("تجميع هزينه حمل"), counter);
    CheckBox_Formal1 = fCheck("CheckBox_Formal1", QStringLiteral("تفکيک طرف مقابل"), counter);
    counterLayout->addWidget(CheckBox_Cost);
    counterLayout->addWidget(CheckBox_Formal1);
    fOptionsLayout()->addWidget(stock);
    fOptionsLayout()->addWidget(counter);
}

TForm_Clr_Accounting::~TForm_Clr_Accounting() = default;

void TForm_Clr_Accounting::pConfigue(const QList<int> &documents, const QString &documentDate)
{
    vDocuments = documents;
    vCardex.clear();
    pSetDocumentDate(documentDate);
}

void TForm_Clr_Accounting::pConfigueDetail(int document, const QList<int> &cardex,
                                           const QString &documentDate)
{
    vDocuments = {document};
    vCardex = cardex;
    pSetDocumentDate(documentDate);
}

PostingTotals TForm_Clr_Accounting::fBuildLines()
{
    if (vDocuments.size() > 2000)
        throw SqlError(
            QStringLiteral("امکان فرستادن بیشتر از 2000 سند به صورت همزمان به حسابداری نیست لطفا در چند "
                           "مرحله اجرا ارسال شود."));
    PostingOptions options;
    options.IndexInv = CheckBox_Inv1->isChecked()   ? 1
                       : CheckBox_Inv2->isChecked() ? 2
                       : CheckBox_Inv3->isChecked() ? 3
                                                    : 0;
    options.IndexFormal = CheckBox_Formal1->isChecked() ? 1 : 0;
    options.CheckTax = CheckBox_Tax->isChecked() ? 1 : 0;
    options.CheckToll = CheckBox_Toll->isChecked() ? 1 : 0;
    options.CheckCost = CheckBox_Cost->isChecked() ? 1 : 0;
    return fBuildPostingLines(options);
}

PostingTotals TForm_Clr_Accounting::fBuildPostingLines(const PostingOptions &options)
{
    return fBuildPosting(vDocuments, vCardex, options);
}
