#include "basics/Unit_Car_Accessories.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Car_Accessories::TForm_Car_Accessories(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Car_Accessories"));
    setWindowTitle(QStringLiteral("تعریف لوازم جانبی"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 7506);
    pSetRight(Verb::Edit, 7507);
    pSetRight(Verb::Delete, 7508);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    MyEdit_NameAccessories = new TMyEdit(this);
    MyEdit_NameAccessories->setObjectName(QStringLiteral("MyEdit_NameAccessories"));
    MyEdit_NameAccessories->setMaxLength(200);
    vFields.bindText(MyEdit_NameAccessories, QStringLiteral("NameAccessories"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام لوازم جانبی: *"), MyEdit_NameAccessories);
    ADO_Accessories.setSql(
        QStringLiteral("SELECT RecNo, NameAccessories FROM Car.Tbl_Accessories ORDER BY RecNo"));
    ADO_Accessories.setUniqueTable(QStringLiteral("Car.Tbl_Accessories"));
    ADO_Accessories.open();
    MyDBGrid_List = fListGrid(&ADO_Accessories,
                              {{QStringLiteral("NameAccessories"), QStringLiteral("نام لوازم جانبی")}}, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    setDataSet(&ADO_Accessories);
    resize(520, 460);
}

TForm_Car_Accessories::~TForm_Car_Accessories()
{
    setDataSet(nullptr);
}
