#include "chart/Unit_Acc_DefineOther.h"

#include "data/DataSet.h"

namespace {
TForm_Acc_DetailKind::Texts fOtherTexts()
{
    TForm_Acc_DetailKind::Texts texts{QStringLiteral("معرفي ساير"),
                                      QStringLiteral("عنوان :"),
                                      QStringLiteral("عنوان تفضیلی"),
                                      QString(),
                                      QStringLiteral("NameOtherEN"),
                                      150,
                                      416,
                                      417,
                                      418,
                                      419};
    texts.askRepeatName = true;
    texts.primaryOnly = true;
    return texts;
}
} // namespace

TForm_Acc_DefineOther::TForm_Acc_DefineOther(QWidget *parent)
    : TForm_Acc_DetailKind(fKind(1), fOtherTexts(), parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineOther"));
}
