import os
import sys

# Run as a folder, the package itself is first on the path; its parent belongs there.
sys.path[0] = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

from content.command import main

sys.exit(main())
