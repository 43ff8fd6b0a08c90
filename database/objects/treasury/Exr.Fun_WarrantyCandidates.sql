-- The letters a guarantee document of kind p_kind may take, as the window's list offers them and its save
-- takes them again under the letter's lock: given letters still given or extended (220, 221) for an
-- extension or return (of the party p_party) and for a due (given through the bank account p_account);
-- received letters still received or extended (225, 227) lying in the box p_cash, of the party, for an
-- extension or return, and for a cash-in also expired by p_date in force and in the currency of the bank
-- account. A letter is offered only to a document not dated before its latest one. p_recno: the document
-- itself (0 new), left out. Zero party, account or box: any.
CREATE OR REPLACE FUNCTION Exr.Fun_WarrantyCandidates(p_company integer, p_kind integer, p_recno integer,
                                                      p_date varchar, p_party integer DEFAULT 0,
                                                      p_account integer DEFAULT 0, p_cash integer DEFAULT 0)
RETURNS SETOF Exr.Typ_Warranty LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_kind NOT IN (221, 222, 229, 226, 227, 228) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT w.*
      FROM Exr.Fun_Warranties(p_company, CASE WHEN p_kind IN (221, 222, 229) THEN 'PW' ELSE 'RW' END, p_recno) w
     WHERE w.Position IN (220, 221, 225, 227)
       AND (p_date IS NULL OR w.LastDate <= p_date)
       AND (coalesce(p_party, 0) = 0 OR p_kind = 229 OR coalesce(w.RNPersona, w.RNCompany) = p_party)
       AND (coalesce(p_account, 0) = 0 OR p_kind <> 229 OR w.RNAccountBank = p_account)
       AND (coalesce(p_cash, 0) = 0 OR p_kind NOT IN (226, 227, 228) OR w.RNCash = p_cash)
       AND (p_kind <> 226 OR (w.Date1 <= p_date
                              AND (coalesce(p_account, 0) = 0
                                   OR w.DRNValuta = coalesce((SELECT b.RNValuta FROM Tbl_Acc_DefineAccountBank b
                                                               WHERE b.Company = p_company
                                                                 AND b.RecNo = p_account),
                                                             dbo.Fun_Acc_BaseValuta(p_company)))))
     ORDER BY w.AggreementNumber;
END $$;
GRANT EXECUTE ON FUNCTION Exr.Fun_WarrantyCandidates(integer, integer, integer, varchar, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_WarrantyCandidates IS
    'The guarantee letters a follow-up document may take. Called by the letter windows and Exr.SP_HoldWarranty.';
