-- The automatic articles of a stored guarantee-letter document, into the article rows its rebuild is
-- making (pg_temp.Tmp_Exr_AutoArticles of Exr.SP_AutoSendAccountingDocuments), each set balanced:
--   220 give:     the blocked deposit D29 (the bank's detail account) / C3 (the bank account); the letter
--                 D30 / C31 (the party);
--   221 extend:   a raised (lowered) deposit D29 / C3 (C29 / D3); a raised (lowered) amount D30 / C31
--                 (C30 / D31), at the letter's rate;
--   222 return:   the deposit back, D2 (the bank account) / C29; the letter C30 / D31;
--   229 due:      as the return: the deposit, released, comes back to the account it was blocked from;
--   225 receive:  D32 / C33 (the party);
--   226 cash in:  C32 / D33; the money D2 (the bank account) against the party's credit on the bank
--                 deposits' counter account (504, 505 in another currency);
--   227 extend:   a raised (lowered) amount D32 / C33 (C32 / D33), in the letter's currency;
--   228 return:   C32 / D33.
-- Amounts are the line's, which the save wrote from the letter.
CREATE OR REPLACE FUNCTION Exr.SP_WarrantyArticles(p_company integer, h Tbl_Exr_HeadDocument)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    d Tbl_Exr_DetailDocument%ROWTYPE;
    g Tbl_Exr_HeadDocument%ROWTYPE;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
    v_bank integer;
    v_bankformal integer;
    v_persona integer;
    v_company integer;
    v_group integer;
    v_accountgroup integer;
    v_rial numeric;
    v_vamount numeric;
    v_block numeric;
    v_vblock numeric;
    v_up boolean;
    v_item integer;
BEGIN
    SELECT * INTO d FROM Tbl_Exr_DetailDocument x WHERE x.Company = p_company AND x.RefRecNo = h.RecNo
     ORDER BY x.Row LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    -- The letter's giving or receiving document names its party and bank account.
    SELECT gh.* INTO g
      FROM Tbl_Exr_HeadDocument gh
      JOIN Tbl_Exr_DetailDocument gd ON gd.Company = gh.Company AND gd.RefRecNo = gh.RecNo
     WHERE gh.Company = p_company AND gd.AggreementNumber = d.AggreementNumber
       AND gh.IndexDocument = CASE WHEN h.IndexDocument IN (220, 221, 222, 229) THEN 220 ELSE 225 END
       AND (gh.Accounting = 1 OR gh.Established = 1)
     LIMIT 1;
    v_persona := coalesce(h.RNPersona, g.RNPersona);
    v_company := coalesce(h.RNCompany, g.RNCompany);
    v_group := coalesce(h.RNGroupFormal, g.RNGroupFormal);
    v_bank := CASE WHEN h.IndexDocument = 222 THEN g.RNAccountBank ELSE coalesce(h.RNAccountBank, g.RNAccountBank) END;
    v_accountgroup := CASE WHEN h.IndexDocument = 229 THEN h.RNGroupFormal ELSE h.RNGroupFormal1 END;
    SELECT bk.RefFormal INTO v_bankformal
      FROM Tbl_Acc_DefineAccountBank b
      JOIN Tbl_Acc_DefineArm a ON a.Company = b.Company AND a.RecNo = b.RefArm
      JOIN Tbl_Acc_DefineBank bk ON bk.Company = a.Company AND bk.RecNo = a.RefBank
     WHERE b.Company = p_company AND b.RecNo = v_bank;
    v_rial := round(coalesce(d.Num, 0) * coalesce(d.RateValuta, 1));
    v_vamount := coalesce(d.Num, 0);
    v_block := round(coalesce(d.PriceBlock, 0));
    v_vblock := round(coalesce(d.Num, 0) / 100 * coalesce(d.BlockedPrecent, 0), 3);
    v_up := coalesce(d.AdvertNo, 1) <> 2;
    v_item := CASE h.IndexDocument WHEN 220 THEN 47 WHEN 221 THEN 56 WHEN 222 THEN 48 WHEN 229 THEN 60
                                   WHEN 225 THEN 49 WHEN 226 THEN 50 WHEN 227 THEN 56 WHEN 228 THEN 51 END;
    UPDATE pg_temp.Tmp_Exr_AutoLines l SET Item = v_item WHERE l.DRecNo = d.DRecNo;
    -- An extension that moves no amount has no articles.
    IF h.IndexDocument IN (221, 227) AND coalesce(d.AdvertIndex, 0) NOT IN (2, 3) THEN
        RETURN;
    END IF;

    INSERT INTO pg_temp.Tmp_Exr_AutoArticles (LineRow, Seq, Item, IsDebit, Required, RefDRecNo, Id_OperationConsts,
                                              RNMoein, RNPersona, RNCompany, RNAccountBank, DRNGroupFormal, RNValuta,
                                              CurEqualRate, Debtor, Creditor, VDebtor, VCreditor)
    SELECT d.Row, s.Seq, v_item, s.IsDebit, true, d.DRecNo, s.Operation,
           CASE WHEN s.Operation >= 500
                THEN (SELECT o.RNMoein FROM Tbl_Exr_OperationMoein o WHERE o.Company = p_company AND o.Id = s.Operation)
                ELSE dbo.Fun_Exr_GetOperationsMoein(p_company, s.Operation, 1, 1, d.DRNValuta) END,
           s.Persona, s.PartyCompany, s.Account, s.GroupFormal, d.DRNValuta, d.RateValuta,
           CASE WHEN s.IsDebit THEN s.Amount ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE s.Amount END,
           CASE WHEN s.IsDebit THEN s.VAmount ELSE 0 END, CASE WHEN s.IsDebit THEN 0 ELSE s.VAmount END
      FROM (
            -- The given side's blocked deposit.
            SELECT 1 AS Seq, CASE WHEN h.IndexDocument IN (220, 221) THEN v_up ELSE false END AS IsDebit,
                   29 AS Operation, NULL::integer AS Persona, v_bankformal AS PartyCompany, NULL::integer AS Account,
                   NULL::integer AS GroupFormal, v_block AS Amount, v_vblock AS VAmount
             WHERE h.IndexDocument IN (220, 221, 222, 229) AND v_block > 0
            UNION ALL
            SELECT 2, CASE WHEN h.IndexDocument IN (220, 221) THEN NOT v_up ELSE true END,
                   CASE WHEN h.IndexDocument IN (220, 221) THEN 3 ELSE 2 END, NULL, NULL, v_bank, v_accountgroup,
                   v_block, v_vblock
             WHERE h.IndexDocument IN (220, 221, 222, 229) AND v_block > 0
            UNION ALL
            -- The letter on its memorandum accounts.
            SELECT 3, CASE WHEN h.IndexDocument IN (220, 221, 225, 227) THEN v_up ELSE false END,
                   CASE WHEN h.IndexDocument IN (220, 221, 222, 229) THEN 30 ELSE 32 END,
                   v_persona, v_company, NULL, v_group, v_rial, v_vamount
             WHERE v_rial > 0 AND NOT (h.IndexDocument = 221 AND v_vamount = 0)
            UNION ALL
            SELECT 4, CASE WHEN h.IndexDocument IN (220, 221, 225, 227) THEN NOT v_up ELSE true END,
                   CASE WHEN h.IndexDocument IN (220, 221, 222, 229) THEN 31 ELSE 33 END,
                   v_persona, v_company, NULL, v_group, v_rial, v_vamount
             WHERE v_rial > 0 AND NOT (h.IndexDocument = 221 AND v_vamount = 0)
            UNION ALL
            -- A cashed letter's money reaches the bank account, on the party's account.
            SELECT 5, true, 2, NULL, NULL, h.RNAccountBank, h.RNGroupFormal1, v_rial, v_vamount
             WHERE h.IndexDocument = 226
            UNION ALL
            SELECT 6, false, 504 + CASE WHEN d.DRNValuta IS DISTINCT FROM v_base THEN 1 ELSE 0 END,
                   v_persona, v_company, NULL, v_group, v_rial, v_vamount
             WHERE h.IndexDocument = 226) s
     WHERE s.Amount > 0;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_WarrantyArticles(integer, Tbl_Exr_HeadDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_WarrantyArticles IS
    'The automatic articles of a guarantee-letter document. Called by Exr.SP_AutoSendAccountingDocuments.';
