-- Builds the voucher lines of the session's service purchase posting run, in one transaction:
-- documents in selection order (p_documents, at most 2000), or the price rows p_cardex of one document.
-- Needs right 1282 and the session's own company (p_company, any other refused); every document must be
-- the company's, one the user reads (its issuer among
-- dbo.Fun_Buy_ViewableIssuers), a kind that posts (1013, 1014, 1017, 1091, 1092: the orders in transit 1016
-- never), and priced (state 3 or 4); the first that is not stops the run with its number. The price rows of
-- the documents are held against other runs (dbo.Tbl_Buy_TempAccountingPrice): a row another live session
-- holds, the same user's too, refuses the run naming the first such document. The session's earlier lines,
-- documents and holds are replaced (dbo.SP_Buy_ReleasePosting; and the session's warehouse run list, whose
-- send would otherwise find these lines). Then groups the
-- lines (Clr.SP_FilterAndSaveDocument). Any failure leaves nothing built. Result: the totals and HaveRepair.
DROP FUNCTION IF EXISTS dbo.SP_Buy_BuildPosting(integer, integer[], integer[], integer, integer, integer, integer, integer);
CREATE FUNCTION dbo.SP_Buy_BuildPosting(p_company integer, p_documents integer[], p_cardex integer[], p_indexinv integer,
                                        p_indexformal integer, p_checktax integer, p_checktoll integer,
                                        p_checkcost integer)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric, HaveRepair integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record := Clr.Fun_PostingActor(p_company);
    -- (the installation's own runs read every issuer's)
    v_issuers integer[] := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE dbo.Fun_Buy_ViewableIssuers() END;
    v_bad record;
    v_built record;
BEGIN
    -- purchasing's documents: the right, or its twin for purchase invoices (which is purchasing's own)
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasKindRight(1282, 1169) THEN
        RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege',
            DETAIL = 'right 1282';
    END IF;
    IF coalesce(cardinality(p_documents), 0) = 0 THEN
        RAISE EXCEPTION 'هیچ رکوردی برای صدور سند وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF cardinality(p_documents) > 2000 THEN
        RAISE EXCEPTION 'امکان فرستادن بیشتر از 2000 سند به صورت همزمان به حسابداری نیست لطفا در چند مرحله اجرا ارسال شود.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF p_cardex IS NOT NULL AND cardinality(p_documents) <> 1 THEN
        RAISE EXCEPTION 'price rows are posted for one document' USING ERRCODE = 'invalid_parameter_value';
    END IF;

    -- Every selected document, not only the first.
    SELECT s.Document, h.RecNo, h.DocumentNo, h.IndexState, h.IndexDocument INTO v_bad
      FROM unnest(p_documents) WITH ORDINALITY AS s(Document, Ordinal)
      LEFT JOIN Tbl_Buy_HeadDocument h ON h.Company = v_actor.Company AND h.RecNo = s.Document
                                      AND (v_issuers IS NULL OR h.IssuantID = ANY (v_issuers))
     WHERE h.RecNo IS NULL OR h.IndexDocument NOT IN (1013, 1014, 1017, 1091, 1092) OR h.IndexState NOT IN (3, 4)
     ORDER BY s.Ordinal LIMIT 1;
    IF FOUND THEN
        IF v_bad.RecNo IS NULL THEN
            RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF v_bad.IndexDocument = 1016 THEN
            RAISE EXCEPTION '%', 'سند خرید خدمات شماره ' || v_bad.DocumentNo
                                 || ' تسویه سفارشات کالای در راه است و سند حسابداری نمی گیرد.'
                USING ERRCODE = 'check_violation';
        END IF;
        RAISE EXCEPTION '%', 'سند خرید خدمات شماره ' || v_bad.DocumentNo || ' وضعیت صدور سند را ندارد'
            USING ERRCODE = 'check_violation';
    END IF;

    PERFORM dbo.SP_Buy_ReleasePosting(v_actor.Company);
    DELETE FROM Clr.Tbl_TempListRecNo r
     WHERE r.Company = v_actor.Company AND r.UserID = v_actor.UserID AND r.SessionKey = v_session;

    -- The hold: every price row of the documents (the chosen ones in price-row mode), each marked when the
    -- build turns it into lines (unposted, not 0 in whole rials or an actual price).
    BEGIN
        INSERT INTO Tbl_Buy_TempAccountingPrice (Company, RecNo, Tot, RefDRecNo, RefDocument, UserID, SessionKey, Met)
        SELECT p.Company, p.RecNo, p.Tot, p.RefRecNo, d.RefRecNo, v_actor.UserID, v_session,
               coalesce(p.AdvertNo, 0) = 0 AND (round(p.Tot, 0) <> 0 OR p.IndexKind = 2)
          FROM Tbl_Buy_DetailDocument d
          JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
         WHERE d.Company = v_actor.Company AND d.RefRecNo = ANY (p_documents)
           AND (p_cardex IS NULL OR p.RecNo = ANY (p_cardex));
    EXCEPTION WHEN unique_violation THEN
        SELECT h.DocumentNo INTO v_bad
          FROM unnest(p_documents) WITH ORDINALITY AS s(Document, Ordinal)
          JOIN Tbl_Buy_HeadDocument h ON h.Company = v_actor.Company AND h.RecNo = s.Document
         WHERE EXISTS (SELECT 1 FROM Tbl_Buy_TempAccountingPrice l
                        WHERE l.Company = v_actor.Company AND l.RefDocument = s.Document)
         ORDER BY s.Ordinal LIMIT 1;
        RAISE EXCEPTION '%', 'سند خرید خدمات شماره ' || coalesce(v_bad.DocumentNo::text, '')
                             || ' در جای دیگر درحال صدور به حسابداری می باشد'
            USING ERRCODE = 'lock_not_available';
    END;

    INSERT INTO Tbl_Buy_TempAccountingDocument (Company, UserID, SessionKey, RecNo, Detail)
    SELECT DISTINCT v_actor.Company, v_actor.UserID, v_session, d, CASE WHEN p_cardex IS NULL THEN 0 ELSE 1 END
      FROM unnest(p_documents) d;
    SELECT * INTO v_built FROM dbo.SP_Buy_CreateDocument(v_actor.Company, v_actor.UserID, p_documents, p_cardex);
    UPDATE Tbl_Buy_TempAccountingDocument l SET Deductions = true
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session AND l.RecNo = ANY (v_built.Deductions);

    RETURN QUERY SELECT g.SumDebtor, g.SumCreditor, v_built.HaveRepair
                   FROM Clr.SP_FilterAndSaveDocument(v_actor.Company, p_indexinv, p_indexformal, p_checktax,
                                                     p_checktoll, p_checkcost) g;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_BuildPosting(integer, integer[], integer[], integer, integer, integer, integer,
                                              integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_BuildPosting(integer, integer[], integer[], integer, integer, integer, integer,
                                                integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_BuildPosting IS
    'Builds and groups the voucher lines of a service purchase posting run under the posting hold; the contract is in the file''s head. Called by the service purchase voucher window.';
