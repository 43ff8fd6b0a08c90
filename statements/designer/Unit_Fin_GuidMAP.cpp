#include "designer/Unit_Fin_GuidMAP.h"
#include "designer/Unit_Fin_DesignERData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Controls.h"
#include "designer/Unit_Fin_Financial.h"

#include <QAction>
#include <QFormLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TForm_Fin_GuidMAP::TForm_Fin_GuidMAP(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fin_GuidMAP"));
    setWindowTitle(QStringLiteral("راهنماي رنگها"));
    setLayoutDirection(Qt::RightToLeft);
    struct Sample
    {
        DataKind kind;
        bool radix, compare;
        const char *text;
    };
    const Sample samples[] = {
        {DataKind::None, false, false, "فرمول سال جاري (مشخصه ي آن برجستگي است)"},
        {DataKind::None, false, true, "فرمول سال مقايسه اي (مشخصه ي آن تورفتگي است)"},
        {DataKind::Reference, false, false, "فرمول سال جاري که مقادير خود را از يادداشت مي خواند"},
        {DataKind::None, true, false, "فرمول سال جاري که مبنا شده است"},
        {DataKind::Constant, false, false, "فرمول سال جاري که مقدار ثابت در آن بکار رفته است"},
        {DataKind::Percent, false, false, "فرمول سال جاري که مقدار درصدي در آن بکار رفته است"},
        {DataKind::Formula, false, false, "فرمول سال جاري که مقدار آن از سرفصل فراخواني شده  است"},
        {DataKind::Reference, true, false, "فرمول سال جاري که مقدار آن هم مبناست و هم از يادداشت مي خواند "}};
    auto *scene = new QGraphicsScene(this);
    qreal top = 0;
    for (const Sample &s : samples) {
        auto *box = new THPanel(QSizeF(80, 24));
        TPanelLook look = fElementLook(s.kind, s.radix, s.compare);
        look.bevelWidth = 2;
        box->setLook(look);
        box->setPos(440, top);
        scene->addItem(box);
        auto *text = new TFin_Label(QString::fromUtf8(s.text));
        text->setFont(font());
        text->setSize(QSizeF(430, 24));
        text->setPos(0, top);
        scene->addItem(text);
        top += 34;
    }
    auto *view = new QGraphicsView(scene, this);
    view->setObjectName(QStringLiteral("View_Samples"));
    view->setMinimumSize(560, int(top) + 20);
    auto *exit = new QPushButton(QStringLiteral("خروج"), this);
    exit->setObjectName(QStringLiteral("Button_Exit"));
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(exit, 0, Qt::AlignLeft);
}

TForm_Fin_FiscalYear_Company::TForm_Fin_FiscalYear_Company(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fin_FiscalYear_Company"));
    setWindowTitle(QStringLiteral("مشاهده سال مالي"));
    setLayoutDirection(Qt::RightToLeft);
    const auto group = [this](const QString &title, QLabel *&year, QLabel *&start, QLabel *&end) {
        auto *box = new QGroupBox(title, this);
        auto *fields = new QFormLayout(box);
        year = new QLabel(box);
        start = new QLabel(box);
        end = new QLabel(box);
        fields->addRow(QStringLiteral("سال مالي :"), year);
        fields->addRow(QStringLiteral("تاريخ شروع :"), start);
        fields->addRow(QStringLiteral("تاريخ پايان :"), end);
        return box;
    };
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        group(QStringLiteral("سال مالي فعلي : "), Label_CurrentYear, Label_CurrentStart, Label_CurrentEnd));
    layout->addWidget(
        group(QStringLiteral("سال مالي قبلي : "), Label_OtherYear, Label_OtherStart, Label_OtherEnd));
    auto *exit = new QPushButton(QStringLiteral("خروج"), this);
    exit->setObjectName(QStringLiteral("Button_Exit"));
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit, 0, Qt::AlignLeft);
    resize(360, 260);
}

void TForm_Fin_FiscalYear_Company::pShowYears()
{
    const FinBoxYears years = fFinBoxYears(Componenet_ID);
    const QStringList &own = years.own, &other = years.other;
    Label_CurrentYear->setText(own[0]);
    Label_CurrentStart->setText(own[1]);
    Label_CurrentEnd->setText(own[2]);
    Label_OtherYear->setText(other[0]);
    Label_OtherStart->setText(other[1]);
    Label_OtherEnd->setText(other[2]);
}

void TForm_Fin_FiscalYear_Company::showEvent(QShowEvent *event)
{
    pShowYears();
    QDialog::showEvent(event);
}
