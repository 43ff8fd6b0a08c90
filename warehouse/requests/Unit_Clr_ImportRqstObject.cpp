#include "requests/Unit_Clr_ImportRqstObject.h"

#include "controls/MyDBGrid.h"
#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstObjectData.h"

#include <QAction>
#include <QComboBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_ImportRqstObject::TForm_Clr_ImportRqstObject(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_ImportRqstObject"));
    setWindowTitle(QStringLiteral("ورود اطلاعات"));
    ComboBox_KindImport = new QComboBox(this);
    ComboBox_KindImport->setObjectName(QStringLiteral("ComboBox_KindImport"));
    ComboBox_KindImport->addItem(QStringLiteral("درخواست کالا"));
    MyDBGrid_Import = new TMyDBGrid(this);
    MyDBGrid_Import->setObjectName(QStringLiteral("MyDBGrid_Import"));
    MyDBGrid_Import->SetReadOnly(true);
    for (const auto &[field, caption] : {std::pair{"F1", "ستون اول"}, std::pair{"F2", "ستون دوم"}}) {
        TColumn *column = MyDBGrid_Import->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(caption));
    }
    StatusBar = new QStatusBar(this);

    AclOpenFile = fAddAction("AclOpenFile", QStringLiteral("انتخاب فایل"), [this] {
        const QString path = fOpenFileDialog(this, QStringLiteral("انتخاب فایل"),
                                             QStringLiteral("Microsoft Excel Workbook(*.xls;*.xlsx)"));
        if (path.isEmpty()) return;
        vFileName = path;
        StatusBar->showMessage(path);
        AclReadFile->setEnabled(ComboBox_KindImport->currentIndex() == 0 && fMatchesLayout(path));
    });
    AclReadFile = fAddAction("AclReadFile", QStringLiteral("خواندن فایل"), [] {});
    AclReadFile->setEnabled(false);
    AclRqstObject = fAddAction("AclRqstObject", QStringLiteral("ایجاد درخواست"), [] {});
    AclRqstObject->setEnabled(false);
    AclExit->setText(QStringLiteral("خروج"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOpenFile, AclReadFile, AclRqstObject, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(ComboBox_KindImport);
    layout->addWidget(MyDBGrid_Import, 1);
    layout->addWidget(StatusBar);

    try {
        const SqlStatement rows = RqstObjectData::fImportRows();
        ADO_Import.setSql(rows.sql, rows.values);
        ADO_Import.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    MyDBGrid_Import->SetDataSource(&ADO_Import);
    resize(700, 480);
}

bool TForm_Clr_ImportRqstObject::fMatchesLayout(const QString &) const
{
    return false;
}

void pRegisterImportRqstObjectForm()
{
    Registry::pRegisterFormClass<TForm_Clr_ImportRqstObject>("TForm_Clr_ImportRqstObject");
}
