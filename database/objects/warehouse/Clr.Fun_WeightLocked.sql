-- Why a stored ticket may not change: confirmed or closed (state 4 and up), or the base of an automatic
-- document; null when it may. A user's role asks of its session's company only.
CREATE OR REPLACE FUNCTION Clr.Fun_WeightLocked(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH c AS (SELECT CASE WHEN Main.Fun_IsInstallationRole() THEN p_company ELSE Main.Fun_SessionCompany() END AS Company)
    -- Links whose base is a warehouse document are that document's (their keys are another series).
    SELECT CASE WHEN EXISTS (SELECT 1 FROM Clr.Tbl_HeadAutoDocument a, c WHERE a.Company = c.Company AND a.RefBase = p_recno
                                AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                                                 WHERE d.Company = a.Company AND d.RecNo = a.RefBase))
                     THEN 'بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است.'
                WHEN (SELECT h.IndexStatus FROM Clr.Tbl_HeadWeight h, c WHERE h.Company = c.Company AND h.RecNo = p_recno) >= 4
                     THEN 'سند توزین تایید شده قابل ویرایش و حذف نمی باشد.' END
$$;
REVOKE ALL ON FUNCTION Clr.Fun_WeightLocked(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_WeightLocked(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_WeightLocked IS
    'Why a weighing ticket may not be edited or deleted, or null. Called by the ticket functions, their triggers and the ticket window.';
