-- The rights of the carriage rows of warehouse documents: of domestic purchase receipts (kind 1002),
-- 1246-1248; of every other kind, 1251-1253. Rows are written only through Clr.SP_SaveInfoCarry and
-- Clr.SP_DeleteInfoCarry.
SELECT Main.SP_AddRights('[[1246, 1334, "ايجاد", 5], [1247, 1334, "ويرايش", 4], [1248, 1334, "حذف", 4],
                           [1251, 1334, "ايجاد", 5], [1252, 1334, "ويرايش", 4], [1253, 1334, "حذف", 4]]');
