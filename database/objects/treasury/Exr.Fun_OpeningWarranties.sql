-- The opening guarantee letters of a kind, given (220) or received (225), of every fiscal year: one row per
-- document with its line, the names its keys stand for and why it may no longer change (Used, null when it
-- may). Needs one of the kind's rights.
DROP FUNCTION IF EXISTS Exr.Fun_OpeningWarranties(integer, integer);
CREATE FUNCTION Exr.Fun_OpeningWarranties(p_company integer, p_kind integer)
RETURNS TABLE (RecNo integer, DRecNo integer, DocumentNo integer, DocumentDate varchar, RNAccountBank integer,
               CodeAccount varchar, NameAccount varchar, RNCash integer, CodeCash varchar, NameCash varchar,
               RNValuta integer, CodeValuta varchar, NameValuta varchar, RNPersona integer, RNCompany integer, CodeFormal varchar,
               NameFormal varchar, DRNBank integer, NameBank varchar, AggreementNumber varchar,
               AgreementDate varchar, ExpirationDate varchar, Num numeric, RateValuta numeric, Rial numeric,
               BlockedPrecent numeric, BlockedValue numeric, Des varchar, Used text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Exr.SP_CheckOpeningReader(p_company, p_kind, ARRAY[220, 225]);
    RETURN QUERY
    SELECT h.RecNo, d.DRecNo, h.DocumentNo, h.DocumentDate, h.RNAccountBank, a.CodeFormal, a.NameFormal, h.RNCash,
           c.CodeCash, c.NameCash, d.DRNValuta, v.CodeFormal, v.NameValuta, h.RNPersona, h.RNCompany, p.CodeFormal,
           p.NameFormal, h.RNBank, b.NameBank, d.AggreementNumber, d.AgreementDate, d.ExpirationDate, d.Num,
           d.RateValuta, d.Rial, d.BlockedPrecent, d.PriceBlock, d.Des,
           Exr.Fun_OpeningWarrantyUsed(p_company, h.RecNo)
      FROM Tbl_Exr_HeadDocument h
      JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN View_Acc_ListFormal a ON a.Company = h.Company AND a.RecNo = h.RNAccountBank AND a.StateFormal = 7
      LEFT JOIN Tbl_Acc_DefineCash c ON c.Company = h.Company AND c.RecNo = h.RNCash
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.DRNValuta
      LEFT JOIN View_Acc_ListFormal p ON p.Company = h.Company AND p.RecNo = coalesce(h.RNPersona, h.RNCompany)
                                     AND p.StateFormal = CASE WHEN h.RNPersona IS NOT NULL THEN 2 ELSE 3 END
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = h.Company AND b.RecNo = h.RNBank
     WHERE h.Company = p_company AND h.IndexDocument = p_kind AND h.Established = 1
       -- Not those with a bank account hidden from the user.
       AND coalesce(h.RNAccountBank <> ALL ((SELECT dbo.Fun_Acc_HiddenAccountsBank())::integer[]), true)
     ORDER BY h.DocumentNo, h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningWarranties(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_OpeningWarranties(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_OpeningWarranties IS
    'The opening guarantee letters of a kind. Called by the opening-balance window (TForm_Exr_Opening).';
