#include "shell/menus/Menus.h"

// The replication menu.
void pAddReplicationMenu()
{
    ModuleMenus::pAdd(
        QStringLiteral("TFrame_Rep_Main"),
        {fGroup(
             QStringLiteral("NavBar_Group_1"), QStringLiteral("اطلاعات پايه انتشار"), 4000,
             {fModalItem(QStringLiteral("NavBar_Item_DefineServer"), QStringLiteral("سرورهاي انتشار"), 4009,
                         QStringLiteral("TForm_Rep_DefineServer")),
              fModalItem(QStringLiteral("NavBar_Item_DefinePublisher"), QStringLiteral("مديريت سيستم انتشار"),
                         4001, QStringLiteral("TForm_Rep_DefinePublisher")),
              fModalItem(QStringLiteral("NavBar_Item_ServerSender"), QStringLiteral("فرستنده اطلاعات"), 8013,
                         QStringLiteral("TForm_Rep_ServerSender")),
              fModalItem(QStringLiteral("NavBar_Item_ServerReceiver"), QStringLiteral("گيرنده اطلاعات"), 4017,
                         QStringLiteral("TForm_Rep_ServerReceiver"))}),
         fGroup(QStringLiteral("NavBar_Group_2"), QStringLiteral("انتشار بچ"), 4021,
                {fModalItem(QStringLiteral("NavBar_Item_BatchReceiver"), QStringLiteral("ايجاد و ارسال بچ"),
                            4022, QStringLiteral("TForm_Rep_BatchReceiver")),
                 fModalItem(QStringLiteral("NavBar_Item_BatchSender"), QStringLiteral("دريافت بچ"), 4026,
                            QStringLiteral("TForm_Rep_BatchSender"))}),
         fGroup(
             QStringLiteral("NavBar_Group_3"), QStringLiteral("انتشار اتوماتيک"), 4025,
             {fModalItem(QStringLiteral("NavBar_Item_JobReceiver"), QStringLiteral("زمانبندي ارسال اطلاعات"),
                         4031, QStringLiteral("TForm_Rep_JobReceiver")),
              fModalItem(QStringLiteral("NavBar_Item_JobSender"),
                         QStringLiteral("زمانبندي اجراي اطلاعات دريافتي"), 8033,
                         QStringLiteral("TForm_Rep_JobSender"))}),
         fGroup(
             QStringLiteral("NavBar_Group_4"), QStringLiteral("انتشار دستي"), 4035,
             {fModalItem(QStringLiteral("NavBar_Item_ManualReceiver"), QStringLiteral("ارسال اطلاعات"), 4036,
                         QStringLiteral("TForm_Rep_ManualReceiver")),
              fModalItem(QStringLiteral("NavBar_Item_ManualSender"), QStringLiteral("اجراي اطلاعات دريافتي"),
                         8037, QStringLiteral("TForm_Rep_ManualSender"))}),
         fGroup(QStringLiteral("NavBar_Group_5"), QStringLiteral("مقايسه داده ها"), 4038,
                {fModalItem(QStringLiteral("NavBar_Item_DataCompare"), QStringLiteral("مقايسه داده ها"), 4039,
                            QStringLiteral("TForm_Rep_DataCompare"))})});
}
