-- The rules of an opening issued note (kind 233, Exr.SP_SaveOpening), in the order the user is told them:
-- the receiver a person or a company, the drawing bank account one the user may use opened by the receipt
-- date, an ordinary (17) or guarantee (18) note operation, a free leaf of a book received by then (the leaf
-- trigger keeps it issued once), a term note's due date after the receipt date, and an amount above zero
-- within the book's face limit. Fills the header's accounts and the line's note.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningPaidDraft(p_company integer, p_user integer, p_row jsonb,
                                                    INOUT h Tbl_Exr_HeadDocument, INOUT l Tbl_Exr_DetailDocument)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    v_account record;
    v_leaf record;
BEGIN
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(rnaccountbank integer, rnpersona integer, rncompany integer,
        rnmoein integer, id_operationconsts integer, drndraft integer, serial bigint, series varchar,
        date varchar, num numeric, des varchar);
    IF NOT Exr.Fun_PartyValid(p_company, r.rnpersona, r.rncompany) THEN
        RAISE EXCEPTION 'دريــافت کــنـنـده نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codeformal';
    END IF;
    SELECT f.RecNo, f.RNValuta INTO v_account FROM View_Acc_ListFormal f
     WHERE f.Company = p_company AND f.RecNo = r.rnaccountbank AND f.StateFormal = 7 AND f.Active = 1
       AND (btrim(coalesce(f.DateOpen, ''), ' /') = '' OR f.DateOpen <= h.DocumentDate)
       AND (p_user = 0 OR dbo.Fun_Acc_AccountBankReadable(p_company, f.RecNo));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'حسـاب بــانـکـي نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codeaccount';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Exr_DefineOperation o
                    WHERE o.Company = p_company AND o.RNMoein = r.rnmoein AND o.Id_OperationConsts = r.id_operationconsts
                      AND o.Id_OperationConsts IN (17, 18) AND coalesce(o.IsValuta, 0) = 0) THEN
        RAISE EXCEPTION 'کد معین را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'operation';
    END IF;
    SELECT l2.DRecNo, l2.Serial, b.Series, b.Amount INTO v_leaf
      FROM Tbl_Exr_DefineDraft b
      JOIN Tbl_Exr_DetailDraft l2 ON l2.Company = b.Company AND l2.RefRecNo = b.RecNo
     WHERE b.Company = p_company AND l2.Invalidate = 0
       AND (l2.DRecNo = r.drndraft OR r.drndraft IS NULL AND l2.Serial = r.serial AND b.Series = coalesce(r.series, ''))
       AND b.DateCash COLLATE "C" <= h.DocumentDate COLLATE "C"
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                         JOIN Tbl_Exr_HeadDocument k ON k.Company = d.Company AND k.RecNo = d.RefRecNo
                        WHERE d.Company = b.Company AND d.Series = b.Series AND d.Serial = l2.Serial
                          AND k.IndexDocument = 233 AND k.RecNo <> h.RecNo)
     ORDER BY b.Series, l2.Serial LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'شماره سریال سفته را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'serial';
    END IF;
    IF r.id_operationconsts <> 18 THEN
        PERFORM Exr.SP_CheckNoteDueDate(r.date, h.DocumentDate);
    END IF;
    IF coalesce(r.num, 0) = 0 THEN
        RAISE EXCEPTION 'مبلغ را وارد کنید.' USING ERRCODE = 'TF001', DETAIL = 'num';
    ELSIF r.num < 0 THEN
        RAISE EXCEPTION 'مبلغ نمی تواند منفی باشد' USING ERRCODE = 'TF001', DETAIL = 'num';
    ELSIF r.num > v_leaf.Amount THEN
        RAISE EXCEPTION 'مبلغ سفته نمی تواند بیشتر از سقف مبلغ سفته باشد.' USING ERRCODE = 'TF001', DETAIL = 'num';
    END IF;

    h.RNAccountBank := v_account.RecNo;
    h.RNPersona := r.rnpersona;
    h.RNCompany := r.rncompany;
    l.Id_OperationConsts := r.id_operationconsts;
    l.RNMoein := r.rnmoein;
    l.DRNDraft := v_leaf.DRecNo;
    l.Serial := v_leaf.Serial;
    l.Series := v_leaf.Series;
    l.Date := CASE WHEN r.id_operationconsts = 18 THEN '    /  /  ' ELSE r.date END;
    l.Num := r.num;
    l.DRNValuta := coalesce(v_account.RNValuta, dbo.Fun_Acc_BaseValuta(p_company));
    l.Des := r.des;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningPaidDraft(integer, integer, jsonb, Tbl_Exr_HeadDocument, Tbl_Exr_DetailDocument)
    FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningPaidDraft IS
    'Checks and fills an opening issued note. Called by Exr.SP_SaveOpening (Exr.Tbl_OpeningKinds).';
