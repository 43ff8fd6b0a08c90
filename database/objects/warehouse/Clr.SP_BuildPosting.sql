-- Builds the voucher lines of the session's posting run and holds the documents' stock-card rows
-- against other runs (Clr.Tbl_TempAccountingCardex), in one transaction: documents in selection order
-- (p_documents, at most 2000), or the stock-card rows p_cardex of one document (price rows). Needs right
-- 1282 for every document's kind (Clr.SP_RequireKindRight); every document must be the company's, of a kind the user may read, priced (state 3 or 4), a
-- receipt, issue or purchase invoice (1167 to 1169; purchasing may refuse one, Clr.SP_RequirePurchasingPosting),
-- and neither the opening (1001) nor the closing (1160) of a period: the stock they carry reaches the ledger
-- through its own opening and closing vouchers, so a warehouse voucher of them would count it twice. A row
-- held by another live session refuses the run naming the first such document of the selection; rows held
-- by sessions that are gone are cleared first, and the session's own earlier run (Clr.SP_ReleasePosting); the
-- session's earlier lines are replaced. Another session's run, the same user's too, stays as it was.
-- Then groups the lines (Clr.SP_FilterAndSaveDocument). Result: the totals and HaveRepair.
DROP FUNCTION IF EXISTS Clr.SP_BuildPosting(integer, integer[], integer[], integer, integer, integer, integer,
                                            integer);
CREATE FUNCTION Clr.SP_BuildPosting(p_company integer, p_documents integer[], p_cardex integer[],
                                    p_indexinv integer, p_indexformal integer, p_checktax integer,
                                    p_checktoll integer, p_checkcost integer)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric, HaveRepair integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record;
    v_bad record;
    v_kinds integer[];
    v_repair integer;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Clr.SP_RequireKindRight(1282, v_actor.Company, NULL);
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
    v_kinds := CASE WHEN Main.Fun_IsInstallationRole() THEN NULL ELSE Clr.Fun_ReadableKinds() END;

    -- Every selected document, not only the first: the company's, readable and priced.
    SELECT s.Document, s.Ordinal, h.DocumentNo, h.IndexState, h.IndexDocument INTO v_bad
      FROM unnest(p_documents) WITH ORDINALITY AS s(Document, Ordinal)
      LEFT JOIN Tbl_Clr_HeadDocument h ON h.Company = v_actor.Company AND h.RecNo = s.Document
     WHERE h.RecNo IS NULL OR (v_kinds IS NOT NULL AND NOT h.IndexDocument = ANY (v_kinds))
        OR h.IndexState NOT IN (3, 4)
        OR NOT (h.IndexDocument BETWEEN 1002 AND 1159 OR h.IndexDocument BETWEEN 1167 AND 1169)
     ORDER BY s.Ordinal LIMIT 1;
    IF FOUND THEN
        IF v_bad.DocumentNo IS NULL OR (v_kinds IS NOT NULL AND NOT v_bad.IndexDocument = ANY (v_kinds)) THEN
            RAISE EXCEPTION 'کاربر اجازه اين عمل را ندارد' USING ERRCODE = 'insufficient_privilege';
        END IF;
        IF v_bad.IndexDocument IN (1001, 1160) THEN
            RAISE EXCEPTION '%', 'سند انبار شماره ' || v_bad.DocumentNo || ' سند ابتدا یا پایان دوره است و سند '
                                 || 'حسابداری انبار نمی گیرد: موجودی ابتدا و پایان دوره با سند افتتاحیه و '
                                 || 'اختتامیه حسابداری در دفاتر می آید.'
                USING ERRCODE = 'check_violation';
        END IF;
        RAISE EXCEPTION '%', 'سند انبار شماره ' || v_bad.DocumentNo || ' وضعیت صدور سند را ندارد'
            USING ERRCODE = 'check_violation';
    END IF;

    -- a twin bound to a kind (purchase invoices) posts that kind alone: one other document refuses the run
    PERFORM Clr.SP_RequireKindRight(1282, v_actor.Company, p_documents);
    PERFORM Clr.SP_RequirePurchasingPosting(v_actor.Company, p_documents);

    PERFORM Clr.SP_ReleasePosting(v_actor.Company);

    -- The hold is written by the line builder from the rows it reads (Clr.SP_CreateDocument).
    INSERT INTO Clr.Tbl_TempListRecNo (Company, UserID, SessionKey, RecNo, Detail)
    SELECT DISTINCT v_actor.Company, v_actor.UserID, v_session, d, CASE WHEN p_cardex IS NULL THEN 0 ELSE 1 END
      FROM unnest(p_documents) d;
    SELECT b.HaveRepair INTO v_repair FROM Clr.SP_CreateDocument(v_actor.Company, v_actor.UserID, p_documents, p_cardex,
                                                         p_indexinv, p_indexformal) b;

    RETURN QUERY SELECT g.SumDebtor, g.SumCreditor, v_repair
                   FROM Clr.SP_FilterAndSaveDocument(v_actor.Company, p_indexinv, p_indexformal, p_checktax,
                                                     p_checktoll, p_checkcost) g;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_BuildPosting(integer, integer[], integer[], integer, integer, integer, integer, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_BuildPosting(integer, integer[], integer[], integer, integer, integer, integer,
                                              integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_BuildPosting IS
    'Builds and groups the voucher lines of a warehouse posting run under the posting hold; the contract is in the file''s head. Called by the posting window.';
