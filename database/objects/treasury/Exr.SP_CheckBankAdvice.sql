-- The rules of a bank deposit or withdrawal advice (200), held for every writer inside Exr.SP_SaveDocument,
-- which has put the advice's lines in pg_temp.Tmp_Exr_Lines (Ordinal from 1) in their accounts' currencies
-- and checked that every bank account they name is the company's and open to the user.
-- The header: a deposit (IndexKind 0) or a withdrawal (1) of a known kind (IndexKind1 0 to 4; 4 a currency
-- revaluation). Each line: a bank account open on the advice's date, whose currency the line takes; at most
-- one counter party, none on a revaluation; a deposit's not a bank account; a cash box only one the user is a
-- cashier of, and only on a withdrawal; a line without a counter party carries a fee (interest on a
-- deposit); a count on every line but a revaluation's, and a rate. A revaluation's lines carry rials only
-- (count 0, rate equal to the rial amount). Every line takes the advice's operation and kind.
-- A customer's receipt of the sales module (AdvertIndex 3999) is the base of a deposit's line only, and of
-- one line of the company's treasury documents.
-- p_user: the acting user (0 for the installation role, who may name any box).
CREATE OR REPLACE FUNCTION Exr.SP_CheckBankAdvice(p_company integer, p_head Tbl_Exr_HeadDocument, p_user integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record;
    v_message text;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_revaluation boolean := p_head.IndexKind1 = 4;
    v_deposit boolean := p_head.IndexKind = 0;
    v_state integer;
BEGIN
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Exr_Lines');
    IF p_head.IndexKind NOT IN (0, 1) OR p_head.IndexKind1 NOT BETWEEN 0 AND 4 THEN
        RAISE EXCEPTION 'نوع عملیات صحیح نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines) THEN
        RAISE EXCEPTION 'سند ردیفی ندارد' USING ERRCODE = 'check_violation';
    END IF;

    UPDATE pg_temp.Tmp_Exr_Lines t
       SET DIndexKind = p_head.IndexKind, DIndexKind1 = p_head.IndexKind1,
           RateValuta = CASE WHEN v_revaluation THEN t.Rial
                             WHEN coalesce(b.RNValuta, v_base) = v_base THEN 1 ELSE t.RateValuta END,
           Num = CASE WHEN v_revaluation THEN 0 ELSE t.Num END
      FROM Tbl_Acc_DefineAccountBank b
     WHERE b.Company = p_company AND b.RecNo = t.DRNAccountBank;

    FOR v_line IN
        SELECT t.*, b.RecNo AS Account, b.DateOpen
          FROM pg_temp.Tmp_Exr_Lines t
          LEFT JOIN Tbl_Acc_DefineAccountBank b ON b.Company = p_company AND b.RecNo = t.DRNAccountBank
         ORDER BY t.Ordinal
    LOOP
        v_state := NULL;
        IF num_nonnulls(v_line.DRNPersona, v_line.DRNCompany, v_line.DRNBankAccount, v_line.DRNCash) = 1 THEN
            SELECT f.StateFormal INTO v_state FROM View_Acc_ListFormal f
             WHERE f.Company = p_company
               AND f.RecNo = coalesce(v_line.DRNPersona, v_line.DRNCompany, v_line.DRNBankAccount, v_line.DRNCash)
               AND f.StateFormal = CASE WHEN v_line.DRNPersona IS NOT NULL THEN 2
                                        WHEN v_line.DRNCompany IS NOT NULL THEN 3
                                        WHEN v_line.DRNBankAccount IS NOT NULL THEN 7 ELSE 11 END;
        END IF;
        v_message := CASE
            WHEN v_line.Account IS NULL OR coalesce(v_line.DateOpen, '') > p_head.DocumentDate
                THEN 'تفضیلی بانک را مشخص کنید.'
            WHEN num_nonnulls(v_line.DRNPersona, v_line.DRNCompany, v_line.DRNBankAccount, v_line.DRNCash) > 1
              OR (num_nonnulls(v_line.DRNPersona, v_line.DRNCompany, v_line.DRNBankAccount, v_line.DRNCash) = 1
                  AND v_state IS NULL)
              OR (v_revaluation AND v_state IS NOT NULL)
                THEN 'تفصیلی واریز/برداشت کننده صحیح نمی باشد'
            WHEN v_deposit AND v_state = 7 THEN 'تفصیلی واریزه صحیح نمی باشد'
            WHEN v_state = 7 AND v_line.DRNBankAccount = v_line.DRNAccountBank
                THEN 'تفصیلی واریز/برداشت کننده صحیح نمی باشد'
            WHEN v_state = 11 AND (v_deposit OR (p_user <> 0 AND NOT EXISTS (
                     SELECT 1 FROM Tbl_Acc_DefineCashier c
                       JOIN Tbl_Main_DefineUser u ON u.Company = c.Company AND u.RNPersona = c.RNPersona
                      WHERE c.Company = p_company AND c.RefCash = v_line.DRNCash AND u.UserID = p_user)))
                THEN 'تفصیلی واریز/برداشت کننده صحیح نمی باشد'
            WHEN v_line.AdvertIndex = 3999 AND (NOT v_deposit OR coalesce(v_line.AdvertRecNo, 0) <= 0
                 OR EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                             WHERE d.Company = p_company AND d.AdvertIndex = 3999
                               AND d.AdvertRecNo = v_line.AdvertRecNo AND d.RefRecNo <> coalesce(p_head.RecNo, 0))
                 OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Exr_Lines t
                             WHERE t.AdvertIndex = 3999 AND t.AdvertRecNo = v_line.AdvertRecNo
                               AND t.Ordinal < v_line.Ordinal))
                THEN 'این وصولی مبنای سند دیگری است'
            WHEN v_state IS NULL AND NOT v_revaluation AND coalesce(v_line.WageNum, 0) <= 0
                THEN 'طرف مقابل مشخص را مشخص کنید.'
            WHEN NOT v_revaluation AND v_line.Num <= 0 THEN 'تعداد را وارد کنید.'
            WHEN v_line.RateValuta <= 0 OR v_line.Rial <= 0 THEN 'نرخ ارز را مشخص کنید.'
        END;
        IF v_message IS NOT NULL THEN
            PERFORM Main.SP_RaiseLineError(v_line.Ordinal, v_message);
        END IF;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_CheckBankAdvice(integer, Tbl_Exr_HeadDocument, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_CheckBankAdvice IS
    'Refuses a bank advice whose operation, kind or lines break its rules and gives its lines their account''s currency, the advice''s operation and kind, and a revaluation''s shape; the rules are in the file''s head. Called by Exr.SP_SaveDocument.';
