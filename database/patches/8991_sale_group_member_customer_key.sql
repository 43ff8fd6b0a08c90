-- A membership of a customer group names a customer of its company, and goes with the customer (the
-- customers' in-use check keeps a customer with a membership meanwhile). A membership whose customer is
-- gone already has nothing left to name.
DELETE FROM Sal.Tbl_GroupCustomerDetail d
 WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = d.Company AND c.RecNo = d.RefCustomer);
ALTER TABLE Sal.Tbl_GroupCustomerDetail
    DROP CONSTRAINT IF EXISTS FK_Tbl_GroupCustomerDetail_Tbl_DefineCustomer,
    ADD CONSTRAINT FK_Tbl_GroupCustomerDetail_Tbl_DefineCustomer FOREIGN KEY (Company, RefCustomer)
        REFERENCES Sal.Tbl_DefineCustomer (Company, RecNo) ON DELETE CASCADE;
