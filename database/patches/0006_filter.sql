-- The rows chosen in the list items of the filter dialogs. Each open dialog has its own FilterID (from
-- Seq_Main_TempFilter), so two dialogs of one user never see or clear each other's rows; SessionPid tells
-- which rows were left behind by a program that has ended.
CREATE UNLOGGED TABLE Tbl_Main_TempFilter (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    FilterID bigint NOT NULL,
    SessionPid integer NOT NULL DEFAULT pg_backend_pid(),
    ItemIndex integer NOT NULL,
    RecNo text NOT NULL,
    Field1 text,
    Field2 text,
    Field3 text,
    Field4 text,
    PRIMARY KEY (FilterID, ItemIndex, RecNo)
);
CREATE INDEX ON Tbl_Main_TempFilter (Company, UserID);

CREATE SEQUENCE Seq_Main_TempFilter;

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Main_TempFilter TO tarvanel_user;
GRANT USAGE ON SEQUENCE Seq_Main_TempFilter TO tarvanel_user;
