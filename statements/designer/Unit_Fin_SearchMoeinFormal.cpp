#include "designer/Unit_Fin_SearchMoeinFormal.h"
#include "designer/Unit_Fin_DesignERData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Financial.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

QString fFormalKinds(const QString &formal)
{
    QStringList kinds;
    static const QRegularExpression braced(QStringLiteral("\\{(\\d+)\\}"));
    for (auto it = braced.globalMatch(formal); it.hasNext();) {
        const QString kind = it.next().captured(1);
        if (kind != u"4" && kind != u"5" && kind != u"8") kinds << kind;
    }
    return kinds.isEmpty() ? QStringLiteral("0") : kinds.join(u',');
}

TForm_Fin_SearchMoeinFormal::TForm_Fin_SearchMoeinFormal(QWidget *parent, int reportId)
    : QDialog(parent), vReport_ID(reportId)
{
    setObjectName(QStringLiteral("Form_Fin_SearchMoeinFormal"));
    setWindowTitle(QStringLiteral("فرم جستجوي معين تفضيلي"));
    setLayoutDirection(Qt::RightToLeft);
    Action_Search = fFinAction(this, "Action_Search", QStringLiteral("جستجو"), QKeySequence(Qt::Key_F3));
    Action_Open = fFinAction(this, "Action_Open", QStringLiteral("طراحي گزارش"), {});
    Action_Exit = fFinAction(this, "Action_Exit", QStringLiteral("بازگشت"), QKeySequence(Qt::Key_Escape));
    connect(Action_Search, &QAction::triggered, this, &TForm_Fin_SearchMoeinFormal::Action_SearchExecute);
    connect(Action_Exit, &QAction::triggered, this, &QDialog::reject);
    connect(Action_Open, &QAction::triggered, this, [this] {
        if (ADO_Search.isEmpty()) return;
        Registry::fCallHook(QStringLiteral("TForm_Fin_DesignER.ShowForm"),
                            {ADO_Search.value(QStringLiteral("PageID")).toInt(), true});
    });
    MyEdit_Moein = new TMyEdit(this);
    MyEdit_Moein->setObjectName(QStringLiteral("MyEdit_Moein"));
    MyEdit_Formal = new TMyEdit(this);
    MyEdit_Formal->setObjectName(QStringLiteral("MyEdit_Formal"));
    connect(MyEdit_Formal, &QLineEdit::returnPressed, Action_Search, &QAction::trigger);
    connect(MyEdit_Moein, &QLineEdit::returnPressed, MyEdit_Formal, qOverload<>(&QWidget::setFocus));
    ADO_Search.setSql(fFinAccountSearchSql(), {reportId, QString(), QString(), QString()});
    MyDBGrid_Search = fListGrid(&ADO_Search,
                                {{QStringLiteral("PageName"), QStringLiteral("نام گزارش")},
                                 {QStringLiteral("NoteNumber"), QStringLiteral("شماره يادداشت")},
                                 {QStringLiteral("PageNo"), QStringLiteral("شماره صفحه")},
                                 {QStringLiteral("cHint"), QStringLiteral("عنوان فرمول")},
                                 {QStringLiteral("cName"), QStringLiteral("نام فرمول")}},
                                this);
    MyDBGrid_Search->setObjectName(QStringLiteral("MyDBGrid_Search"));
    connect(MyDBGrid_Search, &QAbstractItemView::doubleClicked, Action_Open, &QAction::trigger);
    const auto field = [this](TMyEdit *edit, bool formal) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        auto *pick = new QToolButton(this);
        pick->setText(QStringLiteral("..."));
        connect(pick, &QToolButton::clicked, this, [this, formal] { pPick(formal); });
        row->addWidget(pick);
        return row;
    };
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("کد معين : "), field(MyEdit_Moein, false));
    form->addRow(QStringLiteral("کد تفضيلي : "), field(MyEdit_Formal, true));
    auto *layout = new QVBoxLayout;
    layout->addLayout(form);
    pFinListLayout(this, {Action_Search, Action_Open, Action_Exit}, MyDBGrid_Search, Action_Open);
    static_cast<QVBoxLayout *>(this->layout())->insertLayout(1, layout);
    resize(760, 460);
}

void TForm_Fin_SearchMoeinFormal::Action_SearchExecute()
{
    const QString moein = MyEdit_Moein->text().trimmed();
    const QString formal = MyEdit_Formal->text().trimmed();
    ADO_Search.close();
    ADO_Search.setSql(fFinAccountSearchSql(), {vReport_ID, moein, formal, formal});
    ADO_Search.open();
}

void TForm_Fin_SearchMoeinFormal::pPick(bool formal)
{
    TForm_MultiList list(this);
    if (!formal) {
        list.FormInit(QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                      QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                      QStringLiteral("عنوان"), QStringLiteral(" And Active = 1"), false);
    } else {
        const QString kinds = fFormalKinds(fFinMoeinFormalKinds(MyEdit_Moein->text().trimmed()));
        list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی"),
                      QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                      QStringLiteral("عنوان"),
                      QStringLiteral(" And Active = 1 And StateFormal = ANY(CAST(? AS integer[]))"),
                      {QStringLiteral("{%1}").arg(kinds)}, false);
    }
    list.exec();
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    (formal ? MyEdit_Formal : MyEdit_Moein)
        ->setText(
            list.ADO_MultiList->value(formal ? QStringLiteral("CodeFormal") : QStringLiteral("CodeMoein"))
                .toString());
}
