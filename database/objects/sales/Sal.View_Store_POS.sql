-- The terminals with their bank accounts; a terminal whose account is gone, or hidden from the reader, is
-- not listed.
CREATE OR REPLACE VIEW Sal.View_Store_POS WITH (security_invoker = true) AS
SELECT p.Id, p.Company, p.RNAccountBank, p.BankCardNumber, p.POS_Serial, p.POS_Terminal, p.POS_Port, p.POS_IP,
       a.CodeAccount, concat_ws(' - ', b.NameBank, r.NameArm, a.NumberAccount)::varchar(200) AS NameAccount,
       b.NameBank, r.NameArm, a.NumberAccount
  FROM Sal.Tbl_Store_POS p
  JOIN dbo.Tbl_Acc_DefineAccountBank a ON a.Company = p.Company AND a.RecNo = p.RNAccountBank
  LEFT JOIN dbo.Tbl_Acc_DefineArm r ON r.Company = a.Company AND r.RecNo = a.RefArm
  LEFT JOIN dbo.Tbl_Acc_DefineBank b ON b.Company = r.Company AND b.RecNo = r.RefBank;
GRANT SELECT ON Sal.View_Store_POS TO tarvanel_user;
COMMENT ON VIEW Sal.View_Store_POS IS
    'Card-reader terminals with their bank accounts (code, name, bank, branch, number); read by the terminals window and the settlement''s terminal list.';
