-- The catalogue names no right for these tables: what guards them is said here. The customer groupings'
-- rights depend on the grouping a row is in (and, for a moved member, on both groupings), so the rules
-- triggers ask them through Sal.SP_RequireGroupRight; one-off buyer data has no user write grant at all.
COMMENT ON TABLE Sal.Tbl_GroupCustomer IS
    'Customer groups: the main (IndexKind 1) and the sub grouping (2), with the main grouping''s accounts. Written by the customer groups window; Sal.Trg_GroupTree_Rules asks the grouping''s rights (Sal.SP_RequireGroupRight, 3019-3029, accounts 3132).';
COMMENT ON TABLE Sal.Tbl_GroupCustomerDetail IS
    'Customers of the customer groups. Written by the customer groups window; Sal.Trg_GroupTreeMember_Rules asks the adding right of the group entered and the removal right of the group left (Sal.SP_RequireGroupRight).';
COMMENT ON TABLE Sal.Tbl_OtherAddress IS
    'The one-off buyer of a sale document of a miscellaneous customer, one row a document. Users'' roles only read it; Sal.SP_SaveOtherAddress writes it.';
