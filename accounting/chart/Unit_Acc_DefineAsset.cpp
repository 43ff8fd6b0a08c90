#include "chart/Unit_Acc_DefineAsset.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"

#include <QFormLayout>

namespace {
TForm_Acc_DetailKind::Texts fTexts()
{
    TForm_Acc_DetailKind::Texts texts{QStringLiteral("تعريف دارايي"),
                                      QStringLiteral("عنوان دارايي :"),
                                      QStringLiteral("عنوان دارايي"),
                                      QString(),
                                      QStringLiteral("NameAssetEN"),
                                      100,
                                      416,
                                      417,
                                      418,
                                      419};
    texts.group = false;
    return texts;
}
} // namespace

TForm_Acc_DefineAsset::TForm_Acc_DefineAsset(QWidget *parent)
    : TForm_Acc_DetailKind(fKind(10), fTexts(), parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineAsset"));
    MyEdit_NoAsset = new TMyEdit(this);
    MyEdit_NoAsset->setObjectName(QStringLiteral("MyEdit_NoAsset"));
    MyEdit_NoAsset->setMaxLength(20);
    vFields.bindText(MyEdit_NoAsset, QStringLiteral("NoAsset"));
    vFieldsLayout->insertRow(3, QStringLiteral("شماره دارايي :"), MyEdit_NoAsset);
    addEditControls({MyEdit_NoAsset});
    pLock(true);
}

void TForm_Acc_DefineAsset::pOwnValues(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("NoAsset");
    values << MyEdit_NoAsset->text().trimmed();
}

void TForm_Acc_DefineAsset::pApplyLockBox()
{
    TForm_Acc_DetailKind::pApplyLockBox();
    MyEdit_NoAsset->setReadOnly(vLockBox);
}
