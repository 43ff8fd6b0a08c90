-- Supplementary payslips: their rights, and the session that holds a supplement still uncalculated, so that
-- closing one user's window leaves another's work in progress alone.
SELECT Main.SP_AddRights('[[706, 705, "محاسبه", null], [707, 705, "حذف", 4]]'::jsonb);

-- The session (dbo.Fun_Fee_SessionKey) that made an uncalculated supplementary row (ISFee 0); empty once
-- calculated.
ALTER TABLE Tbl_Fee_MonthFee ADD COLUMN IF NOT EXISTS DraftSession varchar(40);
