-- Two rights of the chart's windows hang elsewhere in the catalogue: an activity's «اضافه» (426) and a
-- Moein's «حذف» (413) stand under the budget's «تعریف شیفت کاری», where nobody who keeps the chart looks,
-- and «فعالیت» and «معين» have no such node. Their twins there give the same right (Main.Tbl_RightTwins);
-- the users who hold 426 or 413 keep them.
-- A new database comes here before the cash box's patch (2413) that made the twins' table first.
CREATE TABLE IF NOT EXISTS Main.Tbl_RightTwins (
    RightNo integer NOT NULL,
    Twin integer NOT NULL REFERENCES Main.Tbl_SystemActionForms (RecNo) DEFERRABLE INITIALLY DEFERRED,
    DocumentKind integer,
    PRIMARY KEY (RightNo, Twin)
);
GRANT SELECT ON Main.Tbl_RightTwins TO tarvanel_user;
SELECT Main.SP_AddRights('[[19900, 425, "اضافه", 5], [19901, 410, "حذف", 4]]'::jsonb);
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (426, 19900, NULL), (413, 19901, NULL)
ON CONFLICT DO NOTHING;
