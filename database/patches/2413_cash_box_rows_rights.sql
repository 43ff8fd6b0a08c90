-- A cash box's cashiers and opening balances are its own rows, written from its window under the treasury's
-- «تعريف صندوق» (326), yet their rights stood under the general «تعريف ارز» (416-418), where the grant of a
-- cashier (the treasury's rights) does not reach: saving a new box, which keeps the home currency's row,
-- was refused. They get rights of their own under the box; the general ones stand in for them as before
-- (Main.Tbl_RightTwins), and so does the box's own «ايجاد» for the row a new box keeps.
SELECT Main.SP_AddRights('[[523, 326, "صندوق دار", null], [524, 523, "ايجاد", 5], [525, 523, "ويرايش", 4],
                           [526, 523, "حذف", 4], [527, 326, "موجودي اوليه", null], [528, 527, "ايجاد", 5],
                           [529, 527, "ويرايش", 4], [530, 527, "حذف", 4]]'::jsonb);
-- A new database comes here before the purchase invoice's patch (3173) that describes the twins' table.
CREATE TABLE IF NOT EXISTS Main.Tbl_RightTwins (
    RightNo integer NOT NULL,
    Twin integer NOT NULL REFERENCES Main.Tbl_SystemActionForms (RecNo) DEFERRABLE INITIALLY DEFERRED,
    DocumentKind integer,
    PRIMARY KEY (RightNo, Twin)
);
GRANT SELECT ON Main.Tbl_RightTwins TO tarvanel_user;
INSERT INTO Main.Tbl_RightTwins (RightNo, Twin, DocumentKind)
VALUES (524, 416, NULL), (525, 417, NULL), (526, 418, NULL), (528, 416, NULL), (529, 417, NULL),
       (530, 418, NULL), (528, 327, NULL)
ON CONFLICT DO NOTHING;
SELECT Main.SP_ProtectTable('dbo', t, i, u, d)
  FROM (VALUES ('Tbl_Acc_DefineCashier', 524, 525, 526), ('Tbl_Acc_StockCash', 528, 529, 530)) AS v(t, i, u, d);
