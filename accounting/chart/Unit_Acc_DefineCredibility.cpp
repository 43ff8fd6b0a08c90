#include "chart/Unit_Acc_DefineCredibility.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"

namespace {
TForm_Acc_DetailKind::Texts fCredibilityTexts()
{
    TForm_Acc_DetailKind::Texts texts{QStringLiteral("معرفي اعتبارات اسنادي"),
                                      QStringLiteral("عنوان :"),
                                      QStringLiteral("عنوان اعتبار"),
                                      QString(),
                                      QStringLiteral("NameCredibilityEN"),
                                      150,
                                      416,
                                      417,
                                      418,
                                      419};
    texts.group = false;
    texts.primaryOnly = true;
    return texts;
}
} // namespace

TForm_Acc_DefineCredibility::TForm_Acc_DefineCredibility(QWidget *parent)
    : TForm_Acc_DetailKind(fKind(6), fCredibilityTexts(), parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineCredibility"));
}

void TForm_Acc_DefineCredibility::pApplyLockBox()
{
    MyEdit_Code->setReadOnly(vLockBox);
}
