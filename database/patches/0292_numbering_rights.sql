-- The numbering tables under the server-held rights: groups and bases need the new, edit and delete rights
-- of the bases window; a base's kind rows follow the action on the base, and any user may add the fixed kinds
-- of its own company to the catalogue (the bases window fills it on opening).
SELECT Main.SP_ProtectTable('dbo', t, i, u, d)
  FROM (VALUES ('Tbl_Main_GroupNumber', 21, 22, 23),
               ('Tbl_Main_FiscalYearNumber', 21, 22, 23),
               ('Tbl_Main_DocumentNumber', 21, 22, 23),
               ('Tbl_Main_TableDocument', NULL, NULL, NULL)) AS v(t, i, u, d);
