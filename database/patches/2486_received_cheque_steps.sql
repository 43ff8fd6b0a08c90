-- The later steps of a received cheque: hand-over (208), outcomes (209 to 213, 218, 219), a guarantee made
-- ordinary (214) and the return to its drawer (215), with the no-action flag; the rights their saves need, the
-- operations their articles use, and the row the step lists return.

-- Rights of the step windows (new, edit, delete, articles) and of the no-action flag.
SELECT Main.SP_AddRights('[[264, 263, "ايجاد", 5], [265, 263, "ويرايش", 4], [266, 263, "حذف", 4],
                           [267, 263, "صدور سند", 4],
                           [269, 268, "ايجاد", 5], [270, 268, "ويرايش", 4], [271, 268, "حذف", 4],
                           [272, 268, "صدور سند", 4],
                           [274, 273, "ايجاد", 5], [275, 273, "ويرايش", 4], [276, 273, "حذف", 4],
                           [277, 273, "صدور سند", 4],
                           [279, 278, "ايجاد", 5], [280, 278, "ويرايش", 4], [281, 278, "حذف", 4],
                           [282, 278, "صدور سند", 4],
                           [256, 255, "ويرايش", 4]]');
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (208, 264, 265, 266), (209, 269, 270, 271), (210, 269, 270, 271), (211, 269, 270, 271),
       (212, 269, 270, 271), (213, 269, 270, 271), (218, 269, 270, 271), (219, 269, 270, 271),
       (214, 274, 275, 276), (215, 279, 280, 281)
ON CONFLICT (IndexDocument) DO NOTHING;

-- Where a handed-over cheque stands (12 bank, 15 lawyer), where it ends (13 collected) or comes back (14).
INSERT INTO Tbl_Exr_OperationsConsts (Id, OperationName) VALUES
    (12, 'چک در جریان وصول'), (13, 'وصول چک'), (14, 'چک های برگشتی'), (15, 'چک نزد وکیل')
ON CONFLICT (Id) DO NOTHING;
-- The counter account of a cheque handed to a third party, beside 518 of the debt buyer.
INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName)
SELECT c.Company, 517, 'واگذاری چک به غیر' FROM (SELECT DISTINCT Company FROM Tbl_Main_DefineUser) c
ON CONFLICT DO NOTHING;

-- A cheque a step may take, as the step lists return it: its latest line (AdvertRecNo, the line the step
-- continues), position and date, its receipt, drawer, bank, cash box and amounts, and whom it was handed to.
CREATE TYPE Exr.Typ_ChequeCandidate AS (
    AdvertRecNo integer,
    Series varchar,
    Serial bigint,
    Pos integer,
    PosDate varchar,
    ReceiptDate varchar,
    DueDate varchar,
    Num numeric,
    RateValuta numeric,
    Rial numeric,
    RNValuta integer,
    Id_OperationConsts integer,
    ReceiptOperation integer,
    Des varchar,
    NameArm varchar,
    NameBank varchar,
    RNPersona integer,
    RNCompany integer,
    CodeFormal varchar,
    NameFormal varchar,
    HandOverKind smallint,
    Holder integer,
    HolderCode varchar,
    HolderName varchar,
    RNCash integer,
    NameCash varchar,
    Stagnant smallint
);
GRANT USAGE ON TYPE Exr.Typ_ChequeCandidate TO tarvanel_user;
