#include "core/Unit_Exr_ExchequerPerusal.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QToolBar>

TForm_Exr_ExchequerPerusal::TForm_Exr_ExchequerPerusal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_ExchequerPerusal"));
    setWindowTitle(QStringLiteral("مرور خزانه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Perusal = new DataSet(this);
    MyEdit_StartDate = new TMyEdit(this);
    MyEdit_StartDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_StartDate->setText(Session.TodaySolar.left(4) + QStringLiteral("/01/01"));
    MyEdit_EndDate = new TMyEdit(this);
    MyEdit_EndDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_EndDate->setText(Session.TodaySolar);
    CheckBox_Rial = new QCheckBox(QStringLiteral("ریالی"), this);
    CheckBox_Rial->setChecked(true);
    Label_Level = new QLabel(this);

    MyDBGrid_Perusal = new TMyDBGrid(this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    MyDBGrid_Perusal->SetDataSource(ADO_Perusal);
    MyDBGrid_Perusal->SetReadOnly(true);
    for (const auto &[field, title] :
         {std::pair{"Code", "کد"}, std::pair{"Name", "عنوان"}, std::pair{"StartDebtor", "بدهکار ابتدای دوره"},
          std::pair{"StartCreditor", "بستانکار ابتدای دوره"}, std::pair{"Debtor", "گردش بدهکار"},
          std::pair{"Creditor", "گردش بستانکار"}, std::pair{"DebrisDebtor", "مانده بدهکار"},
          std::pair{"DebrisCreditor", "مانده بستانکار"}}) {
        TColumn *column = MyDBGrid_Perusal->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
    }
    for (int amount = 2; amount < 8; ++amount)
        MyDBGrid_Perusal->Columns().Items(amount)->SetUseSaparator(true);
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] { pDrillDown(); });

    AclReFresh = fAddAction(
        "AclReFresh", QStringLiteral("نمایش"), [this] { pReadList(); }, Qt::Key_F5);
    AclBackLevel = fAddAction("AclBackLevel", QStringLiteral("سطح قبل"), [this] { pDrillUp(); });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    toolBar->addWidget(MyEdit_StartDate);
    toolBar->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    toolBar->addWidget(MyEdit_EndDate);
    toolBar->addWidget(CheckBox_Rial);
    toolBar->addActions({AclReFresh, AclBackLevel, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Level);
    layout->addWidget(MyDBGrid_Perusal, 1);
    setDataSet(ADO_Perusal);
    resize(1000, 560);
}

TForm_Exr_ExchequerPerusal::~TForm_Exr_ExchequerPerusal()
{
    setDataSet(nullptr);
}

void TForm_Exr_ExchequerPerusal::pReadList()
{
    auto codes = [](const QString &code) {
        return code.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                              : QVariant(QStringLiteral("{") + code + u'}');
    };
    ADO_Perusal->close();
    ADO_Perusal->setSql(
        QStringLiteral("SELECT * FROM Exr.SP_Perusal(?, ?, ?::text[], ?::text[], NULL, ?, ?, ?)"),
        {Session.CompanyCode, vLevel, codes(vMain), codes(vOperation), MyEdit_StartDate->text(),
         MyEdit_EndDate->text(), CheckBox_Rial->isChecked()});
    try {
        ADO_Perusal->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    Label_Level->setText(vLevel == QLatin1String("Main")        ? QStringLiteral("گروه")
                         : vLevel == QLatin1String("Operation") ? QStringLiteral("عملیات: ") + vMain
                                                                : QStringLiteral("ارز: ") + vOperation);
    AclBackLevel->setEnabled(vLevel != QLatin1String("Main"));
}

void TForm_Exr_ExchequerPerusal::pDrillDown()
{
    if (!ADO_Perusal->isOpen() || ADO_Perusal->isEmpty() || vLevel == QLatin1String("Valuta")) return;
    const QString code = ADO_Perusal->asString(QStringLiteral("Code"));
    if (vLevel == QLatin1String("Main")) {
        vMain = code;
        vLevel = QStringLiteral("Operation");
    } else {
        vOperation = code;
        vLevel = QStringLiteral("Valuta");
    }
    pReadList();
}

void TForm_Exr_ExchequerPerusal::pDrillUp()
{
    if (vLevel == QLatin1String("Valuta")) {
        vOperation.clear();
        vLevel = QStringLiteral("Operation");
    } else {
        vMain.clear();
        vLevel = QStringLiteral("Main");
    }
    pReadList();
}
