-- Why a declaration of the acting company (Clr.Fun_Actor) may no longer change: a purchase receipt (kinds
-- 1002, 1003) of one of its items in the row's unit dated after its start date; null when it may. The window
-- asks before it edits, the save asks again under the declaration's lock.
DROP FUNCTION IF EXISTS Clr.Fun_BuyDeclarationLocked(integer);
CREATE OR REPLACE FUNCTION Clr.Fun_BuyDeclarationLocked(p_recno integer, p_company integer DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'بعد از تاریخ "' || h.StartDate || '" سند خرید صادر شده است!'
      FROM Tbl_Clr_HeadObjectBuyDeclaration h
     WHERE h.Company = (Clr.Fun_Actor(p_company)).Company AND h.RecNo = p_recno
       AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailObjectBuyDeclaration r
                     JOIN Tbl_Clr_DetailDocument d ON d.Company = r.Company AND d.RNObject = r.RefObject
                      AND d.RNScruple = r.RefScruple AND d.DIndexDocument IN (1002, 1003)
                      AND d.DDocumentDate > h.StartDate
                    WHERE r.Company = h.Company AND r.RefRecNo = h.RecNo AND r.KindOfService = 1)
$$;
REVOKE ALL ON FUNCTION Clr.Fun_BuyDeclarationLocked(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_BuyDeclarationLocked(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_BuyDeclarationLocked IS
    'Why a declaration of adjusted purchase prices may no longer change, or null. Called by Clr.SP_SaveBuyDeclaration and its window.';
