-- The automatic accounts of purchase invoices' rows on request (right 2151), in the caller's transaction:
-- each invoice asked for, of the session's company, locked, its rows assigned by dbo.SP_Buy_AssignInvoiceRows.
-- An invoice is left as it is, and named with the reason, when it is not the company's invoice, when the
-- user may not edit it (another issuer's without the group right), or when a voucher carries any of it (4,
-- 5). Returns one row per invoice asked for: RecNo, how many rows got another account, and the reason it was
-- left (empty when it was not).
DROP FUNCTION IF EXISTS dbo.SP_Buy_AssignInvoiceMoein(integer[]);
CREATE FUNCTION dbo.SP_Buy_AssignInvoiceMoein(p_recnos integer[])
RETURNS TABLE (RecNo integer, Assigned integer, Refusal text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_recno integer;
    h record;
BEGIN
    PERFORM Clr.SP_RequireRight(2151);
    FOREACH v_recno IN ARRAY coalesce(p_recnos, '{}') LOOP
        SELECT d.RecNo, d.IndexState, d.IssuantID INTO h
          FROM Tbl_Clr_HeadDocument d
         WHERE d.Company = v_company AND d.RecNo = v_recno AND d.IndexDocument = 1169
           FOR NO KEY UPDATE OF d;
        RecNo := v_recno;
        Assigned := 0;
        Refusal := '';
        IF h.RecNo IS NULL OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, h.IssuantID, 'Edit') THEN
            Refusal := 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
        ELSIF h.IndexState >= 4 THEN
            Refusal := 'به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد.';
        ELSE
            Assigned := dbo.SP_Buy_AssignInvoiceRows(v_company, v_recno);
        END IF;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AssignInvoiceMoein(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AssignInvoiceMoein(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AssignInvoiceMoein IS
    'Assigns the accounts of purchase invoices'' rows on request (right 2151); reports each invoice left as it was. Called by BuyInvoiceMoeinData::fAssign.';
