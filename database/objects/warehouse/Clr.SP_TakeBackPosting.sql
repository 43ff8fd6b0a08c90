-- Takes back a voucher the warehouse posted, in the caller's transaction: the voucher goes through the
-- posting interface's deletion (its module's mark 5), and on its success (code 7) the stock-card rows of the
-- fiscal year's documents that carry the reference lose it, their document rows return to priced (3,
-- reference emptied) or, where another voucher still holds a row's value, to 4, and those documents (only
-- they) follow their rows: 3 when no row is above 3, else 4. Needs right 1283 for the kind of each of the
-- voucher's documents (Clr.SP_RequireKindRight), and purchasing must not refuse it (Clr.SP_RequirePurchasingPosting); the documents
-- are locked while this runs. Result: the deletion's code and message
-- (null for 7); any other code leaves everything as it was.
DROP FUNCTION IF EXISTS Clr.SP_TakeBackPosting(integer, varchar, integer);
CREATE FUNCTION Clr.SP_TakeBackPosting(p_company integer, p_fiscalyear varchar, p_advertno integer)
RETURNS TABLE (Code integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record;
    v_heads integer[];
    v_rows integer[];
    v_result record;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    PERFORM Clr.SP_RequireKindRight(1283, v_actor.Company, NULL);
    SELECT array_agg(DISTINCT h.RecNo), array_agg(DISTINCT d.DRecNo) INTO v_heads, v_rows
      FROM Tbl_Clr_CardexObject c
      JOIN Tbl_Clr_DetailDocument d ON d.Company = c.Company AND d.DRecNo = c.RefDRecNo
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE c.Company = v_actor.Company AND c.AdvertNo = p_advertno AND h.FiscalYear = p_fiscalyear;
    IF v_heads IS NULL THEN
        RETURN QUERY SELECT 0, Acc.Fun_TakeBackRefusal(0, NULL, p_advertno);
        RETURN;
    END IF;
    PERFORM Clr.SP_LockPostedDocuments(v_actor.Company, v_heads);
    PERFORM Clr.SP_RequireKindRight(1283, v_actor.Company, v_heads);
    PERFORM Clr.SP_RequirePurchasingPosting(v_actor.Company, v_heads);

    -- the right was checked above for each document's kind
    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', true);
    SELECT * INTO v_result FROM Acc.SP_DeleteDocumentAccounting(v_actor.Company, v_actor.UserID, p_advertno,
                                                                p_fiscalyear, 5) r;
    PERFORM Main.SP_SwitchRule('Acc.KindRightChecked', false);
    IF v_result.DAdvertNo IS DISTINCT FROM 7 THEN
        RETURN QUERY SELECT v_result.DAdvertNo, Acc.Fun_TakeBackRefusal(v_result.DAdvertNo, v_result.Message, p_advertno);
        RETURN;
    END IF;

    -- The voucher leaves its stock-card rows only under the take-back's own rule.
    PERFORM Main.SP_SwitchRule('Clr.TakeBackPosting', true);
    UPDATE Tbl_Clr_CardexObject c SET AdvertNo = NULL
     WHERE c.Company = v_actor.Company AND c.AdvertNo = p_advertno AND c.RefDRecNo = ANY (v_rows);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    UPDATE Tbl_Clr_DetailDocument d
       SET DIndexState = s.State, RNAccounting = CASE WHEN s.State = 3 THEN NULL ELSE s.Other END
      FROM (SELECT d.DRecNo,
                   CASE WHEN max(c.AdvertNo) FILTER (WHERE c.Tot <> 0) > 0 THEN 4 ELSE 3 END AS State,
                   max(c.AdvertNo) FILTER (WHERE c.Tot <> 0) AS Other
              FROM Tbl_Clr_DetailDocument d
              LEFT JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo
             WHERE d.Company = v_actor.Company AND d.DRecNo = ANY (v_rows)
             GROUP BY d.DRecNo) s
     WHERE d.Company = v_actor.Company AND d.DRecNo = s.DRecNo AND d.DIndexState IS DISTINCT FROM s.State;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    UPDATE Tbl_Clr_HeadDocument h
       SET IndexState = CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                               WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                                                 AND d.DIndexState > 3) THEN 3 ELSE 4 END
     WHERE h.Company = v_actor.Company AND h.RecNo = ANY (v_heads) AND h.IndexState > 3;
    PERFORM Main.SP_SwitchRule('Clr.TakeBackPosting', false);
    RETURN QUERY SELECT 7, NULL::text;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_TakeBackPosting(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_TakeBackPosting(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_TakeBackPosting IS
    'Takes back a warehouse voucher and returns its documents to their priced states, in the caller''s transaction; the contract is in the file''s head. Called by the voucher list and the document window.';
