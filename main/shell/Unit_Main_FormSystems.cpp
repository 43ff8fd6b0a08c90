#include "shell/Unit_Main_FormSystems.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

namespace {
const TreeSource Forms{"Tbl_Main_FormSystems", "Id", "Caption", "Parent", nullptr, "", "Code", false};

const char *const ObjectKinds[] = {"Form",        "Label",         "MyDBGrid", "GroupBox",         "Menu",
                             "RadioButton", "ToolButton",    "CheckBox", "NavBarGroup",      "NavBarItem",
                             "BitBtn",      "TabSheet",      "XiButton", "MyEdit",           "CheckListBox",
                             "RadioGroup",  "AdvGlowButton", "ComboBox", "DBLookupComboBox", "DBGridEh",
                             "DBGrid",      "StaticText"};

TMyDBGrid *fEditGrid(DataSet *dataSet, const QList<std::tuple<QString, QString, bool>> &columns,
                     QWidget *parent)
{
    auto *grid = new TMyDBGrid(parent);
    for (const auto &[field, caption, readOnly] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
        column->SetReadOnly(readOnly);
    }
    grid->SetDataSource(dataSet);
    return grid;
}

QPushButton *fButton(const QString &caption, QWidget *parent, const std::function<void()> &click)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, parent, click);
    return button;
}
} // namespace

TForm_Main_FormSystems::TForm_Main_FormSystems(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_FormSystems"));
    setWindowTitle(QStringLiteral("فرم های سیستم"));
    setLayoutDirection(Qt::RightToLeft);

    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("WWLDBTreeView1"), this);
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TForm_Main_FormSystems::pFormChanged);

    Edit_Code = new QLineEdit(this);
    Edit_Caption = new QLineEdit(this);
    Edit_Name = new QLineEdit(this);
    auto *boxes = new QFormLayout;
    for (const auto &[edit, caption] :
         {std::pair{Edit_Code, "کــد فرم"}, std::pair{Edit_Caption, "عنوان فرم"},
          std::pair{Edit_Name, "عنوان لاتين"}}) {
        edit->setReadOnly(true);
        boxes->addRow(QString::fromUtf8(caption), edit);
    }
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addLayout(boxes);
    leftLayout->addWidget(TreeView, 1);

    ADO_Component = new DataSet(this);
    ADO_Component->setKeyFields({QStringLiteral("RowID")});
    ADO_ItemCaption = new DataSet(this);
    ADO_ItemCaption->setKeyFields(
        {QStringLiteral("RefRecNo"), QStringLiteral("languageType"), QStringLiteral("ComponentItem")});
    ADO_Messages = new DataSet(this);
    ADO_Phrases = new DataSet(this);
    Grid_Component = fEditGrid(ADO_Component,
                               {{QStringLiteral("ComponentName"), QStringLiteral("نام کامپوننت"), false},
                                {QStringLiteral("ComponentTitle"), QStringLiteral("عنوان کامپوننت"), false},
                                {QStringLiteral("KindName"), QStringLiteral("نوع کامپوننت"), true},
                                {QStringLiteral("ComponentVisible"), QStringLiteral("نمایش"), false}},
                               this);
    Grid_ItemCaption = fEditGrid(ADO_ItemCaption,
                                 {{QStringLiteral("ComponentItem"), QStringLiteral("شماره آیتم"), true},
                                  {QStringLiteral("CaptionName"), QStringLiteral("کپشن آیتم "), false},
                                  {QStringLiteral("ItemVisible"), QStringLiteral("نمایش"), false}},
                                 this);
    connect(ADO_Component, &DataSet::currentChanged, this, &TForm_Main_FormSystems::pComponentChanged);

    ComboBox_Kind = new QComboBox(this);
    for (int kind = 1; kind <= int(std::size(ObjectKinds)); ++kind)
        ComboBox_Kind->addItem(QStringLiteral("%1 - %2").arg(kind).arg(QLatin1String(ObjectKinds[kind - 1])), kind);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    // The components of the form shown; the catalogue's print keeps the template name it always had.
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Sal_GroupCustomer"); }, ADO_Component, AclPrinting));
    auto *componentButtons = new QHBoxLayout;
    componentButtons->addWidget(toolBar);
    componentButtons->addStretch();
    componentButtons->addWidget(ComboBox_Kind);
    componentButtons->addWidget(fButton(QStringLiteral("اضافه"), this, [this] { AclAddComponentExecute(); }));
    componentButtons->addWidget(
        fButton(QStringLiteral("حذف"), this, [this] { AclDeleteComponentExecute(); }));

    Edit_ComponentCaption = new QLineEdit(this);
    Edit_ComponentHint = new QLineEdit(this);
    const auto textBox = [this](const QString &title, QLineEdit *edit, std::function<void()> save,
                                std::function<void()> remove) {
        auto *box = new QGroupBox(title, this);
        auto *row = new QHBoxLayout(box);
        row->addWidget(edit, 1);
        row->addWidget(fButton(QStringLiteral("تاييد"), this, save));
        row->addWidget(fButton(QStringLiteral("حذف"), this, remove));
        return box;
    };
    auto *items = new QGroupBox(QStringLiteral("کپشن آیتم ها"), this);
    auto *itemsLayout = new QVBoxLayout(items);
    itemsLayout->addWidget(Grid_ItemCaption);
    auto *itemButtons = new QHBoxLayout;
    itemButtons->addStretch();
    itemButtons->addWidget(fButton(QStringLiteral("اضافه"), this, [this] { AclAddItemExecute(); }));
    itemButtons->addWidget(fButton(QStringLiteral("حذف"), this, [this] { AclDeleteItemExecute(); }));
    itemsLayout->addLayout(itemButtons);

    auto *components = new QWidget(this);
    auto *componentsLayout = new QVBoxLayout(components);
    componentsLayout->addWidget(Grid_Component, 2);
    componentsLayout->addLayout(componentButtons);
    componentsLayout->addWidget(textBox(
        QStringLiteral("کپشن کامپوننت"), Edit_ComponentCaption, [this] { AclSaveCaptionExecute(); },
        [this] { AclDeleteCaptionExecute(); }));
    componentsLayout->addWidget(textBox(
        QStringLiteral("هینت(تذکر)کامپوننت"), Edit_ComponentHint, [this] { AclSaveHintExecute(); },
        [this] { AclDeleteHintExecute(); }));
    componentsLayout->addWidget(items, 1);

    auto *messages = new QWidget(this);
    auto *messagesLayout = new QVBoxLayout(messages);
    messagesLayout->addWidget(fListGrid(ADO_Messages,
                                        {{QStringLiteral("MessagesName"), QStringLiteral("عنوان پیام")},
                                         {QStringLiteral("MessagesTitle"), QStringLiteral("ترجمه پیام")},
                                         {QStringLiteral("MessagesVisible"), QStringLiteral("نمایش")}},
                                        this));
    messagesLayout->addWidget(fListGrid(ADO_Phrases,
                                        {{QStringLiteral("MessagesName"), QStringLiteral("عنوانهای ثابت")},
                                         {QStringLiteral("MessagesTitle"), QStringLiteral("ترجمه ")},
                                         {QStringLiteral("MessagesVisible"), QStringLiteral("نمایش")}},
                                        this));
    auto *pages = new QTabWidget(this);
    pages->addTab(components, QStringLiteral("کامپوننت ها"));
    pages->addTab(messages, QStringLiteral("پیامها"));

    auto *split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(pages);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split);
    setDataSet(ADO_Component);
    resize(1100, 680);

    try {
        Model->pOpen(Forms);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    TreeView->setCurrentIndex(Model->index(0, 0));
}

int TForm_Main_FormSystems::fFormId() const
{
    return Model->fKey(TreeView->currentIndex()).toInt();
}

int TForm_Main_FormSystems::fComponentId() const
{
    return ADO_Component->isEmpty() ? 0 : ADO_Component->value(QStringLiteral("RowID")).toInt();
}

void TForm_Main_FormSystems::pSelectForm(int formId)
{
    TreeView->setCurrentIndex(Model->fIndexOfKey(formId));
}

void TForm_Main_FormSystems::pFormChanged()
{
    const QModelIndex node = TreeView->currentIndex();
    Edit_Code->setText(Model->fValue(node, QStringLiteral("Code")).toString());
    Edit_Caption->setText(Model->fValue(node, QStringLiteral("Caption")).toString());
    Edit_Name->setText(Model->fValue(node, QStringLiteral("Name")).toString());
    QString kinds;
    for (int kind = 1; kind <= int(std::size(ObjectKinds)); ++kind)
        kinds += (kind > 1 ? QStringLiteral(",") : QString()) + QLatin1String(ObjectKinds[kind - 1]);
    try {
        ADO_Component->setSql(
            QStringLiteral("SELECT RowID, RefRecNo, ComponentName, ComponentTitle, ComponentType, "
                           "ComponentVisible, (string_to_array(?, ','))[ComponentType] AS KindName "
                           "FROM Tbl_Main_FormComponent WHERE RefRecNo = ? ORDER BY RowID"),
            {kinds, fFormId()});
        ADO_Component->close();
        ADO_Component->open();
        const QString phrases = QStringLiteral("SELECT RowID, MessagesName, MessagesTitle, MessagesVisible "
                                               "FROM Tbl_Main_FixedPhrasesAndMessages "
                                               "WHERE RefRecNo = ? AND MessagesType = ? ORDER BY RowID");
        ADO_Messages->setSql(phrases, {fFormId(), 1});
        ADO_Messages->close();
        ADO_Messages->open();
        ADO_Phrases->setSql(phrases, {fFormId(), 2});
        ADO_Phrases->close();
        ADO_Phrases->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pComponentChanged();
}

void TForm_Main_FormSystems::pComponentChanged()
{
    const QVariantList key{fComponentId(), Session.UiLanguageNo};
    try {
        Edit_ComponentCaption->setText(
            fSqlValue(QStringLiteral("SELECT CaptionName FROM Tbl_Main_ComponentCaption "
                                     "WHERE RefRecNo = ? AND languageType = ?"),
                      key));
        Edit_ComponentHint->setText(
            fSqlValue(QStringLiteral("SELECT HintComponent FROM Tbl_Main_ComponentHint "
                                     "WHERE RefRecNo = ? AND languageType = ?"),
                      key));
        ADO_ItemCaption->setSql(
            QStringLiteral("SELECT RefRecNo, languageType, ComponentItem, CaptionName, ItemVisible "
                           "FROM Tbl_Main_ComponentItemCaption WHERE RefRecNo = ? AND languageType = ? "
                           "ORDER BY ComponentItem"),
            key);
        ADO_ItemCaption->close();
        ADO_ItemCaption->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_FormSystems::pChange(const QString &sql, const QVariantList &values)
{
    try {
        pExecSQL(sql, values);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_FormSystems::AclAddComponentExecute()
{
    if (!TreeView->currentIndex().isValid()) return;
    const int row = ADO_Component->recordCount();
    pChange(QStringLiteral("INSERT INTO Tbl_Main_FormComponent (RefRecNo, ComponentType, ComponentVisible) "
                           "VALUES (?, ?, 1)"),
            {fFormId(), ComboBox_Kind->currentData()});
    pFormChanged();
    ADO_Component->setRecNo(std::min(row + 1, ADO_Component->recordCount()));
}

// The component goes with its texts in every language, after the question.
void TForm_Main_FormSystems::AclDeleteComponentExecute()
{
    const int component = fComponentId();
    if (component == 0 || fMsgDelete() != mrYes) return;
    fInTransaction([component] {
        for (const char *texts :
             {"Tbl_Main_ComponentCaption", "Tbl_Main_ComponentHint", "Tbl_Main_ComponentItemCaption"})
            pExecSQL(QStringLiteral("DELETE FROM %1 WHERE RefRecNo = ?").arg(QLatin1String(texts)),
                     {component});
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_FormComponent WHERE RowID = ?"), {component});
    });
    pFormChanged();
}

// The caption and the hint: at most one row per component and language.
void TForm_Main_FormSystems::pSaveText(const char *table, const char *column, const QLineEdit *edit)
{
    if (fComponentId() == 0) return;
    pChange(QStringLiteral("INSERT INTO %1 (RefRecNo, languageType, %2) VALUES (?, ?, ?) "
                           "ON CONFLICT (RefRecNo, languageType) DO UPDATE SET %2 = EXCLUDED.%2")
                .arg(QLatin1String(table), QLatin1String(column)),
            {fComponentId(), Session.UiLanguageNo, edit->text()});
    pComponentChanged();
}

void TForm_Main_FormSystems::pDeleteText(const char *table)
{
    pChange(
        QStringLiteral("DELETE FROM %1 WHERE RefRecNo = ? AND languageType = ?").arg(QLatin1String(table)),
        {fComponentId(), Session.UiLanguageNo});
    pComponentChanged();
}

void TForm_Main_FormSystems::AclSaveCaptionExecute()
{
    pSaveText("Tbl_Main_ComponentCaption", "CaptionName", Edit_ComponentCaption);
}

void TForm_Main_FormSystems::AclDeleteCaptionExecute()
{
    pDeleteText("Tbl_Main_ComponentCaption");
}

void TForm_Main_FormSystems::AclSaveHintExecute()
{
    pSaveText("Tbl_Main_ComponentHint", "HintComponent", Edit_ComponentHint);
}

void TForm_Main_FormSystems::AclDeleteHintExecute()
{
    pDeleteText("Tbl_Main_ComponentHint");
}

// Items are numbered 0, 1, 2 in the order they are added; after a delete the next one follows the highest
// number, so it never takes the number, and the text, of an item still there.
void TForm_Main_FormSystems::AclAddItemExecute()
{
    if (fComponentId() == 0) return;
    pChange(
        QStringLiteral("INSERT INTO Tbl_Main_ComponentItemCaption (RefRecNo, languageType, ComponentItem, "
                       "ItemVisible) SELECT ?, ?, coalesce(max(ComponentItem) + 1, 0), 1 "
                       "FROM Tbl_Main_ComponentItemCaption WHERE RefRecNo = ? AND languageType = ?"),
        {fComponentId(), Session.UiLanguageNo, fComponentId(), Session.UiLanguageNo});
    pComponentChanged();
    ADO_ItemCaption->last();
}

void TForm_Main_FormSystems::AclDeleteItemExecute()
{
    if (ADO_ItemCaption->isEmpty()) return;
    pChange(
        QStringLiteral("DELETE FROM Tbl_Main_ComponentItemCaption WHERE RefRecNo = ? AND languageType = ? "
                       "AND ComponentItem = ?"),
        {fComponentId(), Session.UiLanguageNo, ADO_ItemCaption->value(QStringLiteral("ComponentItem"))});
    pComponentChanged();
}
