-- The automatic creditor accounts of the rows of service purchase documents, in the caller's transaction
-- (right 2106), each by dbo.SP_Buy_AssignDocumentRows. A document is left as it is, and named with the
-- reason, when the user may not see or edit it (another issuer's without the group right), when it is past
-- priced (4, 5), or when its kind or supplier chooses no role; nothing is passed over in silence. Returns one row per document asked for: RecNo, how many
-- rows got another account, and the reason it was left (empty when it was not).
DROP FUNCTION IF EXISTS dbo.SP_Buy_AssignDocumentMoein(integer[]);
CREATE FUNCTION dbo.SP_Buy_AssignDocumentMoein(p_recnos integer[])
RETURNS TABLE (RecNo integer, Assigned integer, Refusal text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_recno integer;
    h record;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    FOREACH v_recno IN ARRAY coalesce(p_recnos, '{}') LOOP
        SELECT d.RecNo, d.IndexState, d.IssuantID INTO h
          FROM Tbl_Buy_HeadDocument d
         WHERE d.Company = v_company AND d.RecNo = v_recno
           FOR NO KEY UPDATE OF d;
        RecNo := v_recno;
        Assigned := 0;
        Refusal := '';
        IF h.RecNo IS NULL OR NOT Clr.Fun_IssuerAllowed(v_company, v_actor.UserID, h.IssuantID, 'Edit') THEN
            Refusal := 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
        ELSIF h.IndexState >= 4 THEN
            Refusal := 'سند در وضعیت "' || dbo.Fun_Buy_StateName(h.IndexState) || '" می باشد و معین آن تغییر نمی کند.';
        ELSE
            Assigned := dbo.SP_Buy_AssignDocumentRows(v_company, v_recno);
            IF Assigned IS NULL THEN
                Assigned := 0;
                Refusal := 'برای این نوع سند و طرف حساب آن معین بستانکار تعریف نمی شود.';
            END IF;
        END IF;
        RETURN NEXT;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AssignDocumentMoein(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_AssignDocumentMoein(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_AssignDocumentMoein IS
    'Assigns the creditor accounts of service purchase rows from the accounts per service group; reports each document left as it was. Called by BuyDocumentsData::fAssignMoein.';
