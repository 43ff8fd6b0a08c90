-- The print of a sale document's export record (the record the chain's holder p_recno keeps): the document,
-- the buyer's account, the exit border, the terms as indexes, the representative with his passport number,
-- the clearance agent, the contract, the commission (its amount only with the amounts right 3341), the
-- validity date and who approved it when; the buyer's e-mail and destination country, the currency and the
-- province of the border's city (the row whose Parent is the city's Child). Nothing for a document of a process the session's user may not
-- view. Company from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_PrintExportInformation(p_recno integer)
RETURNS TABLE (DocumentNo integer, DocumentDate varchar, CodeFormal varchar, NameFormal varchar,
               SellerName varchar, BorderCode varchar, BorderName varchar, DeliveryIndex integer,
               PayInbdex integer, RepresentativeName varchar, RepresentativeMobile varchar, PassportCode varchar,
               ContractNumber varchar, Commission numeric, CommissionAmount numeric, ExpirationDate varchar,
               ClearanceCode varchar, ClearanceName varchar, Approver1 varchar, ApprovalDate1 varchar,
               Approver2 varchar, ApprovalDate2 varchar, Email varchar, CountryName varchar,
               ValutaCode varchar, ValutaName varchar, BorderProvince varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DocumentNo, d.DocumentDate, d.CodeFormal, d.NameFormal, mc.NameCompany::varchar, b.Code::varchar,
           b.Name::varchar, e.DeliveryIndex, e.PayInbdex,
           concat_ws(' ', em.NameEmployee, em.FamilyEmployee)::varchar, em.Mobile::varchar, em.PassportCode::varchar,
           e.ContractNumber::varchar, e.Commission, round(d.CurTotal * e.Commission / 100, 4),
           e.ExpirationDate::varchar, a.CodeFormal::varchar, a.NameFormal::varchar, u1.UserName::varchar,
           to_char(e.IssuantDate1, 'YYYY-MM-DD HH24:MI')::varchar, u2.UserName::varchar,
           to_char(e.IssuantDate2, 'YYYY-MM-DD HH24:MI')::varchar, d.Email, d.CountryName, d.ValutaCode,
           d.ValutaName, bp.Name::varchar
      FROM Sal.Fun_ExportDocument(p_recno) d
      JOIN Sal.Tbl_ExportInformations e ON e.Company = Main.Fun_SessionCompany() AND e.SalAdvert = p_recno
      LEFT JOIN Tbl_Main_DefineCompany mc ON mc.CompanyID = e.Company
      LEFT JOIN Sal.Tbl_DefineBorder b ON b.Company = e.Company AND b.Id = e.RNBorder
      LEFT JOIN Tbl_Main_Geography bc ON bc.Company = b.Company AND bc.Parent = b.RefCity
      LEFT JOIN Tbl_Main_Geography bp ON bp.Company = bc.Company AND bp.Parent = bc.Child
      LEFT JOIN Tbl_Acc_DefineEmployee em ON em.Company = e.Company AND em.RecNo = e.RNEmployee
      LEFT JOIN View_Acc_ListFormal a ON a.Company = e.Company
                                     AND a.RecNo = coalesce(e.RNPersonaClearance, e.RNCompanyClearance)
      LEFT JOIN Tbl_Main_DefineUser u1 ON u1.Company = e.Company AND u1.UserID = e.IssuantId1
      LEFT JOIN Tbl_Main_DefineUser u2 ON u2.Company = e.Company AND u2.UserID = e.IssuantId2
$$;
REVOKE ALL ON FUNCTION Sal.Fun_PrintExportInformation(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_PrintExportInformation(integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_PrintExportInformation IS
    'The printed export record of a sale document, amounts only with right 3341. Called by TForm_Sal_ExportInformations (sales/export).';
