-- A document row about to be priced, locked with its header for the caller's transaction (the row first, so
-- that two savers of one row queue on it), after the pricing right of the document's kind: refused when it
-- is gone, of another company, unreadable, edit-locked elsewhere, or a standard row of a kind whose standard
-- rows take no hand price.
CREATE OR REPLACE FUNCTION Clr.Fun_LockedPriceRow(p_company integer, p_user integer, p_drecno integer,
                                                  OUT DRecNo integer, OUT Head integer, OUT IndexDocument integer,
                                                  OUT DocumentDate varchar, OUT RNObject integer, OUT Qty numeric,
                                                  OUT StylePrice integer, OUT DIndexState integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head Tbl_Clr_HeadDocument%ROWTYPE;
    v_standard boolean;
BEGIN
    SELECT d.DRecNo, d.RefRecNo, d.RNObject, coalesce(d.Value, d.PriValue), d.DIndexState
      INTO DRecNo, Head, RNObject, Qty, DIndexState
      FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.DRecNo = p_drecno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_head := Clr.Fun_LockedHeader(p_company, p_user, Head);
    IndexDocument := v_head.IndexDocument;
    DocumentDate := v_head.DocumentDate;
    PERFORM Clr.SP_RequireRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r
                                  WHERE r.IndexDocument = v_head.IndexDocument));
    SELECT coalesce(o.StylePrice, 0), coalesce(o.Standard, 0) = 1 INTO StylePrice, v_standard
      FROM Tbl_Clr_DefineObject o WHERE o.Company = p_company AND o.RecNo = RNObject;
    StylePrice := coalesce(StylePrice, 0);
    IF coalesce(v_standard, false) AND IndexDocument IN (1004, 1005, 1081, 1082, 1083, 1084, 1085) THEN
        RAISE EXCEPTION 'کالای استاندارد در این سند قیمت گذاری دستی نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_LockedPriceRow(integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_LockedPriceRow IS
    'A document row locked for a price change after the kind''s pricing right. Called by Clr.SP_SavePrice, Clr.SP_DeletePrice.';
