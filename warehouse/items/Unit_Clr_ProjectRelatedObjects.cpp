#include "items/Unit_Clr_ProjectRelatedObjects.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_DefineCellarKindData.h"
#include "items/Unit_Clr_ProjectRelatedObjectsData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

TForm_Clr_ProjectRelatedObjects::TForm_Clr_ProjectRelatedObjects(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_ProjectRelatedObjects"));
    setWindowTitle(QStringLiteral("ارتباط بین انواع موجودی و فعالیت"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    DBLookup_1 = new QComboBox(this);
    DBLookup_1->setMaxVisibleItems(15);
    for (const KeyName &kind : fClrKindCodes())
        DBLookup_1->addItem(kind.name, kind.key.toString());

    ADO_ListObject = new DataSet(this);
    ADO_Project = new DataSet(this);
    ADO_Related = new DataSet(this);
    MyDBGrid_ListObject = fListGrid(ADO_ListObject,
                                    {{QStringLiteral("Code"), QStringLiteral("کد کالا")},
                                     {QStringLiteral("Name"), QStringLiteral("نام کالا")}},
                                    this);
    MyDBGrid2 = fListGrid(ADO_Project,
                          {{QStringLiteral("NameGroup"), QStringLiteral("گروه فعالیت")},
                           {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                           {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")}},
                          this);
    MyDBGrid1 = fListGrid(ADO_Related,
                          {{QStringLiteral("Code"), QStringLiteral("کد کالا")},
                           {QStringLiteral("Name"), QStringLiteral("نام کالا")},
                           {QStringLiteral("NameGroup"), QStringLiteral("گروه فعالیت")},
                           {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                           {QStringLiteral("NameProject"), QStringLiteral("عنوان فعالیت")}},
                          this);
    for (TMyDBGrid *grid : {MyDBGrid_ListObject, MyDBGrid1}) {
        grid->SetOptions(grid->Options() | dgMultiSelect);
        grid->SetShowFilterBar(true);
    }
    MyDBGrid2->SetShowFilterBar(true);
    Label_RouterProject = new QLabel(this);
    Label_RouterLinked = new QLabel(this);

    AclProject =
        fAddAction("AdvGBtn_ShowSendDocument", QStringLiteral("ایجاد ارتباط"), [this] { pProject(); });
    AclDeleteRelation =
        fAddAction("AdvGBtn_1", QStringLiteral("حذف ارتباط"), [this] { AclDeleteRelationExecute(); });
    AclExportRelated = fAddAction("AdvGBtn_ExportToPay", QStringLiteral("گزارش اکسل"), [this] {
        const QString title =
            windowTitle() + (fServices() ? QString() : QStringLiteral(":") + DBLookup_1->currentText());
        pExportList(this, ADO_Related, MyDBGrid1, title, title);
    });
    AclExportUnrelated = fAddAction("AdvGlowButton1", QStringLiteral("خروجي به"), [this] {
        const QString title = QStringLiteral("عدم ارتباط بین ") + fWord() + QStringLiteral(" و فعالیت") +
                              (fServices() ? QString() : QStringLiteral(":") + DBLookup_1->currentText());
        pExportList(this, ADO_ListObject, MyDBGrid_ListObject, title, title);
    });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclProject, AclDeleteRelation, AclExportRelated, AclExportUnrelated, AclExit});

    auto *kind = new QHBoxLayout;
    Label_Kind = new QLabel(QStringLiteral("نوع موجودی:"), this);
    kind->addWidget(Label_Kind);
    kind->addWidget(DBLookup_1, 1);
    auto *projects = new QVBoxLayout;
    projects->addWidget(MyDBGrid2, 1);
    projects->addWidget(Label_RouterProject);
    auto *lists = new QHBoxLayout;
    lists->addWidget(MyDBGrid_ListObject, 1);
    lists->addLayout(projects, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(kind);
    layout->addLayout(lists, 1);
    layout->addWidget(MyDBGrid1, 1);
    layout->addWidget(Label_RouterLinked);

    const SqlStatement projectRows = fClrProjectRows();
    ADO_Project->setSql(projectRows.sql, projectRows.values);
    ADO_Project->open();
    // The group's path under each list, for its current row.
    for (const auto &[data, label] :
         {std::pair{ADO_Project, Label_RouterProject}, {ADO_Related, Label_RouterLinked}})
        connect(data, &DataSet::currentChanged, label, [data, label] {
            label->setText(data->isOpen() && !data->isEmpty() ? data->asString(QStringLiteral("NameRouter"))
                                                              : QString());
        });
    connect(DBLookup_1, &QComboBox::currentIndexChanged, this, [this] { pOpenItems(); });
    resize(900, 700);
}

QString TForm_Clr_ProjectRelatedObjects::fWord() const
{
    return fServices() ? QStringLiteral("خدمات") : QStringLiteral("کالا");
}

void TForm_Clr_ProjectRelatedObjects::pManageForm(int tag)
{
    vTag = tag == 2 ? 2 : 1;
    setWindowTitle(fServices() ? QStringLiteral("ارتباط بین خدمات و فعالیت")
                               : QStringLiteral("ارتباط بین انواع موجودی و فعالیت"));
    Label_Kind->setVisible(!fServices());
    DBLookup_1->setVisible(!fServices());
    for (TMyDBGrid *grid : {MyDBGrid_ListObject, MyDBGrid1}) {
        grid->Columns().Items(0)->Title().SetCaption(QStringLiteral("کد ") + fWord());
        grid->Columns().Items(1)->Title().SetCaption(QStringLiteral("نام ") + fWord());
    }
    pOpenItems();
}

void TForm_Clr_ProjectRelatedObjects::pOpenItems()
{
    pScreenCursor(Qt::WaitCursor);
    const QString kind = DBLookup_1->currentData().toString();
    const SqlStatement unlinked = fClrUnlinkedRows(fServices(), kind);
    ADO_ListObject->setSql(unlinked.sql, unlinked.values);
    const SqlStatement links = fClrLinkRows(fServices(), kind);
    ADO_Related->setSql(links.sql, links.values);
    for (DataSet *data : {ADO_ListObject, ADO_Related}) {
        data->close();
        data->open();
    }
    pScreenCursor(Qt::ArrowCursor);
}

QList<int> TForm_Clr_ProjectRelatedObjects::fChosenRows(TMyDBGrid *grid, const DataSet &data) const
{
    QList<int> rows = grid->SelectedRows();
    if (rows.size() < 2) rows = {data.recNo() - 1};
    return rows;
}

void TForm_Clr_ProjectRelatedObjects::pProject()
{
    if (ADO_ListObject->isEmpty() || ADO_Project->isEmpty()) return;
    QList<int> items;
    for (int row : fChosenRows(MyDBGrid_ListObject, *ADO_ListObject))
        items << ADO_ListObject->valueAt(row, QStringLiteral("RecNo")).toInt();
    const QVariant project = ADO_Project->value(QStringLiteral("RecNo"));
    const QVariant group = ADO_Project->value(QStringLiteral("RNGroup"));
    if (!fInTransaction([&] { pClrLinkProject(fServices(), items, project, group); })) return;
    pOpenItems();
}

void TForm_Clr_ProjectRelatedObjects::AclDeleteRelationExecute()
{
    if (ADO_Related->isEmpty()) return;
    QList<int> links;
    for (int row : fChosenRows(MyDBGrid1, *ADO_Related))
        links << ADO_Related->valueAt(row, QStringLiteral("Id")).toInt();
    if (!fInTransaction([&] { pClrUnlinkProjects(links); })) return;
    pOpenItems();
}

void TForm_Clr_ProjectRelatedObjects::AclSelectAllExecute()
{
    const bool linked = MyDBGrid1->hasFocus();
    DataSet *data = linked ? ADO_Related : ADO_ListObject;
    data->fetchAll();
    (linked ? MyDBGrid1 : MyDBGrid_ListObject)->selectAll();
}
