#include "chart/Unit_Acc_DefineProject.h"

#include "data/DataSet.h"

TForm_Acc_DefineProject::TForm_Acc_DefineProject(QWidget *parent)
    : TForm_Acc_DetailKind(fKind(5),
                           {QStringLiteral("معرفي فعالیت"), QStringLiteral("عنوان فعالیت:"),
                            QStringLiteral("عنوان فعالیت"), QStringLiteral("پروزه"),
                            QStringLiteral("NameLatin"), 200, 426, 427, 428, 429},
                           parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineProject"));
}
