-- The kinds of the opening-balance window: what a company held before its first fiscal year here, one
-- document with one line per instrument. Each kind names its rights and its own server routines (called
-- by Exr.SP_SaveOpening and Exr.SP_DeleteOpening, which hold what every kind shares):
-- Rules(company, user, row jsonb, INOUT h, INOUT l) checks the row and fills the header and line;
-- Used(company, recno) says why a stored document may no longer change (null: it may);
-- Follow(company, user, row jsonb, h, l) writes the documents that continue the line (kinds FollowKinds,
-- removed again before an edit and with the document).
CREATE TABLE IF NOT EXISTS Exr.Tbl_OpeningKinds (
    IndexDocument integer PRIMARY KEY,
    MenuRight integer NOT NULL,
    NewRight integer NOT NULL,
    EditRight integer NOT NULL,
    DeleteRight integer NOT NULL,
    Rules text NOT NULL,
    Used text NOT NULL,
    Follow text,
    FollowKinds integer[] NOT NULL DEFAULT '{}'
);
GRANT SELECT ON Exr.Tbl_OpeningKinds TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Exr.Tbl_OpeningKinds FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Exr.Tbl_OpeningKinds IS
    'The opening-balance kinds and their routines; shared by all companies, written only by patches.';

INSERT INTO Exr.Tbl_OpeningKinds (IndexDocument, MenuRight, NewRight, EditRight, DeleteRight, Rules, Used, Follow,
                                  FollowKinds)
VALUES (233, 102, 103, 104, 105, 'exr.fun_openingpaiddraft', 'exr.fun_openingdraftused', NULL, '{}'),
       (237, 106, 107, 108, 109, 'exr.fun_openingreceiptdraft', 'exr.fun_openingdraftused',
        'exr.sp_openinghandover', '{238}')
ON CONFLICT (IndexDocument) DO NOTHING;

SELECT Main.SP_AddRights('[[103, 102, "اضافه", 5], [104, 102, "ويرايش", 4], [105, 102, "حذف", 4],
                           [107, 106, "اضافه", 5], [108, 106, "ويرايش", 4], [109, 106, "حذف", 4]]');

-- The operations of received notes.
INSERT INTO Tbl_Exr_OperationsConsts (Id, OperationName) VALUES
    (19, 'دریافت سفته عادی'), (20, 'دریافت سفته تضمینی')
ON CONFLICT (Id) DO NOTHING;
