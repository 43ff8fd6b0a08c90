-- The accounting tables made after the rule came in (their patches asked for open reads): reads limited to
-- the session's company, as every company-bound table a user role may read.
SELECT Main.SP_ProtectCompanyTables();

-- A view reads with the rights of the user who reads it, so the company limits its rows too.
ALTER VIEW dbo.View_Acc_DefineEmployee SET (security_invoker = true);
