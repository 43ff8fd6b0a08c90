-- Why the item's valuations may not change now, or null when they may: a live posting run (of any user)
-- holds one of its stock-card rows in the warehouse (Clr.Tbl_TempAccountingCardex), of the one document row
-- p_drecno when given. Pricing runs, hand prices and their removal ask it, so that a voucher is never built
-- from values that change under it.
CREATE OR REPLACE FUNCTION Clr.Fun_PostingHeld(p_company integer, p_object integer, p_cellar integer,
                                               p_drecno integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- PL/pgSQL keeps the plan for the session: the pricing run asks it for every item (the item by its key,
    -- patch 1699, whatever the items' statistics).
    RETURN (SELECT ' کالای ' || o.NameObject || ' با کد ' || o.CodeObject || ' در فرم صدور سند حسابداری انتخاب شده است'
      FROM Tbl_Clr_DefineObject o
     WHERE o.RecNo = p_object AND o.Company + 0 = p_company
       AND EXISTS (SELECT 1 FROM Clr.Tbl_TempAccountingCardex l
                     JOIN Tbl_Clr_DetailDocument d ON d.Company = l.Company AND d.DRecNo = l.RefDRecNo
                    WHERE l.Company = p_company AND d.RNObject = p_object
                      AND (p_cellar IS NULL OR d.DRNCellar = p_cellar)
                      AND (p_drecno IS NULL OR d.DRecNo = p_drecno)
                      AND Main.Fun_SessionIsLive(l.SessionKey)));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PostingHeld(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PostingHeld IS
    'Why an item''s valuations may not change while a posting run holds its stock-card rows. Called by Clr.SP_PriceItem, Clr.SP_CheckPriceEntry and Clr.SP_DeletePrice.';
