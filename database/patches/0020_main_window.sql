-- What the main window reads and keeps: the report language of the company's settings, the users'
-- notifications, and the background picture each user chooses for themself.

-- 2 selects the Gregorian dates and the Latin report templates.
ALTER TABLE Main.Tbl_SystemManager ADD COLUMN IF NOT EXISTS Lang integer;

-- The notifications of each company's users, refilled at every log-in. Passing data: no journal. A user's
-- role sees and removes only its own user's rows.
CREATE UNLOGGED TABLE Tbl_Main_Notification (
    AutoNumber integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    Notificationdesc varchar(1000) NOT NULL,
    Company integer,
    Notificationtype varchar(100),
    NotificationSubject varchar(100),
    UserID integer
);
CREATE INDEX ON Tbl_Main_Notification (Company, UserID);

ALTER TABLE Tbl_Main_Notification ENABLE ROW LEVEL SECURITY;
CREATE POLICY Own_Notifications ON Tbl_Main_Notification
    USING (EXISTS (SELECT 1 FROM Tbl_Main_DefineUser u
                    WHERE u.SQLUserName = session_user::text AND u.Company = Tbl_Main_Notification.Company
                      AND u.UserID = Tbl_Main_Notification.UserID));
GRANT SELECT, DELETE ON Tbl_Main_Notification TO tarvanel_user;
